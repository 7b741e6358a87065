/*
 * Carries out file operations with POSIX calls for callers that use Windows-style paths. Paths go
 * through MapPath, which finds the real name on a case-sensitive disk, and status results are
 * turned back into backslash form. The free functions report failure through their return value,
 * while File throws CFileException with a cause chosen from errno. A File owns one descriptor from
 * constructor to destructor, and its reads, writes and seeks share that descriptor's position.
 */
#include "resources/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace FileSystem {
namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Names are compared as wide characters, so a multi-byte UTF-8 letter is folded as a whole. Which
// letters beyond ASCII match depends on the C locale.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  const std::wstring wa = plat::FromUtf8(a), wb = plat::FromUtf8(b);
  if (wa.size() != wb.size()) return false;
  for (std::size_t i = 0; i < wa.size(); ++i) {
    if (std::towlower(wa[i]) != std::towlower(wb[i])) return false;
  }
  return true;
}

void FillStatus(const struct stat& st, const std::wstring& name, const std::wstring& fullPath,
                TStreamStatus& status) {
  status.m_ctime = st.st_ctime;
  status.m_mtime = st.st_mtime;
  status.m_atime = st.st_atime;
  // The size is split into 32-bit halves: 0x140000000 bytes give m_size 0x40000000 and m_sizeHigh
  // 1.
  status.m_size = static_cast<DWORD>(st.st_size);
  status.m_sizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(st.st_size) >> 32);
  BYTE attribute = 0;
  if (S_ISDIR(st.st_mode)) attribute |= 0x10;
  else attribute |= 0x20;
  // Looks at the owner's write permission only, whoever runs the program. A folder named ".cache"
  // without it ends up with 0x10 | 0x01 | 0x02 = 0x13.
  if (!(st.st_mode & S_IWUSR)) attribute |= 0x01;
  if (!name.empty() && name[0] == L'.') attribute |= 0x02;
  status.m_attribute = attribute;
  status.SetName(fullPath);
}

plat::CFileException::Cause CauseOf(int error) {
  switch (error) {
    case ENOENT: return plat::CFileException::fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: return plat::CFileException::badPath;
    case EMFILE: case ENFILE: return plat::CFileException::tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: return plat::CFileException::accessDenied;
    case EAGAIN: return plat::CFileException::lockViolation;
    case ENOSPC: return plat::CFileException::diskFull;
    case EIO: return plat::CFileException::hardIO;
    default: return plat::CFileException::genericException;
  }
}

[[noreturn]] void ThrowErrno(int error, const std::wstring& path) {
  throw plat::CFileException(CauseOf(error), error, path);
}

std::wstring FileNamePart(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The program speaks Windows-style paths; MapPath turns them back.
std::wstring WindowsForm(std::wstring path) {
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

}  // namespace

std::string MapPath(const std::wstring& path) {
  std::string native = plat::ToUtf8(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  // An exact match wins over names that differ only in case, and spares reading any folder.
  if (native.empty() || Exists(native)) return native;
  // Resolve component by component, matching names without regard to case.
  std::string resolved = native[0] == '/' ? "/" : "";
  std::size_t start = native[0] == '/' ? 1 : 0;
  while (start <= native.size()) {
    std::size_t slash = native.find('/', start);
    if (slash == std::string::npos) slash = native.size();
    const std::string part = native.substr(start, slash - start);
    start = slash + 1;
    // Empty parts come from doubled or trailing slashes; skipping them turns "a//b" into "a/b".
    if (part.empty()) continue;
    std::string candidate = resolved + part;
    // If "Data/Snd.wav" is stored as "data/snd.WAV", the first round finds "data" and the second
    // looks for "Snd.wav" inside it. A part with no match stays as given, so the result can also
    // name a file that is yet to be created. Among several matches the first in directory order is
    // taken.
    if (!Exists(candidate) && part != "." && part != "..") {
      if (DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str())) {
        while (dirent* e = ::readdir(dir)) {
          if (SameIgnoringCase(e->d_name, part)) {
            candidate = resolved + e->d_name;
            break;
          }
        }
        ::closedir(dir);
      }
    }
    resolved = candidate;
    // A slash is added only where the input had one, so a trailing separator is kept.
    if (slash < native.size()) resolved += '/';
  }
  return resolved;
}

bool GetStatus(const std::wstring& path, TStreamStatus& status) {
  if (path.empty()) return false;
  const std::string native = MapPath(path);
  struct stat st;
  // stat follows links, so a link reports its target and a dangling one counts as nothing there.
  if (::stat(native.c_str(), &st) != 0) return false;
  std::wstring full = plat::FromUtf8(native);
  if (!full.empty() && full[0] != L'/') {
    char cwd[4096];
    // If the current directory cannot be read, the path stays relative.
    if (::getcwd(cwd, sizeof cwd)) full = plat::FromUtf8(cwd) + L"/" + full;
  }
  FillStatus(st, FileNamePart(full), WindowsForm(full), status);
  return true;
}

// Entries are appended; what the vector already holds is kept.
bool ListFolder(const std::wstring& folder, std::vector<Entry>& entries) {
  std::string native = MapPath(folder);
  if (native.empty()) native = ".";
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return false;
  const std::string prefix = native.back() == '/' ? native : native + "/";
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    // An entry that vanished since readdir, or a dangling link, is left out without failing the
    // listing.
    if (::stat((prefix + name).c_str(), &st) != 0) continue;
    Entry entry;
    entry.name = plat::FromUtf8(name);
    FillStatus(st, entry.name, WindowsForm(plat::FromUtf8(prefix + name)), entry.status);
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  return true;
}

int RemoveFile(const std::wstring& path) { return ::unlink(MapPath(path).c_str()) == 0 ? 0 : errno; }
// The process's umask narrows the 0777.
int MakeFolder(const std::wstring& path) { return ::mkdir(MapPath(path).c_str(), 0777) == 0 ? 0 : errno; }
int RemoveFolder(const std::wstring& path) { return ::rmdir(MapPath(path).c_str()) == 0 ? 0 : errno; }
int Rename(const std::wstring& from, const std::wstring& to) {
  // POSIX rename replaces an existing target file without an error.
  return std::rename(MapPath(from).c_str(), MapPath(to).c_str()) == 0 ? 0 : errno;
}

std::wstring ErrorText(int error) { return plat::FromUtf8(std::strerror(error)); }

File::File(const std::wstring& path, UINT flags) : m_strPath(path) {
  int oflags = O_CLOEXEC;
  // modeRead is 0 and cannot be tested as a bit, so read-only is what remains when neither write
  // flag is set.
  if (flags & modeReadWrite) oflags |= O_RDWR;
  else if (flags & modeWrite) oflags |= O_WRONLY;
  else oflags |= O_RDONLY;
  if (flags & modeCreate) {
    oflags |= O_CREAT;
    if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
  }
  const std::string native = MapPath(path);
  m_fd = ::open(native.c_str(), oflags, 0666);
  if (m_fd < 0) ThrowErrno(errno, path);
  struct stat st;
  // open succeeds on a folder for reading, so folders are refused here. The destructor does not
  // run when a constructor throws, hence the explicit close.
  if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(m_fd);
    m_fd = -1;
    ThrowErrno(EISDIR, path);
  }
}

File::~File() {
  if (m_fd >= 0) ::close(m_fd);
}

// Returns less than count only at the end of the file. Short reads are continued, and a read
// interrupted by a signal is tried again.
UINT File::Read(void* buffer, UINT count) {
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_fd, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, m_strPath);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void File::Write(const void* buffer, UINT count) {
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    // write may accept only part of the data, so the loop goes on from what was taken.
    const ssize_t n = ::write(m_fd, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, m_strPath);
    }
    done += static_cast<UINT>(n);
  }
}

ULONGLONG File::Seek(LONGLONG offset, UINT origin) {
  // Origin 1 is the current position, 2 the end, and any other value the start.
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(m_fd, offset, whence);
  if (at < 0) throw plat::CFileException(plat::CFileException::badSeek, errno, m_strPath);
  return static_cast<ULONGLONG>(at);
}

// Unlike Seek, a failure here gives 0 instead of an exception.
ULONGLONG File::GetPosition() const {
  const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<ULONGLONG>(at);
}

// Asks fstat instead of seeking to the end, so the file position is not disturbed.
ULONGLONG File::GetLength() const {
  struct stat st;
  return ::fstat(m_fd, &st) == 0 ? static_cast<ULONGLONG>(st.st_size) : 0;
}

void File::SetLength(ULONGLONG length) {
  // Growing the file fills the new part with zeros; the position does not move.
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowErrno(errno, m_strPath);
}

void File::Flush() {
  // fsync answers EINVAL for descriptors that cannot be synchronised, such as pipes; that is not
  // treated as a failure.
  if (::fsync(m_fd) != 0 && errno != EINVAL) ThrowErrno(errno, m_strPath);
}

namespace {

void Lock(int fd, short type, ULONGLONG position, ULONGLONG count, const std::wstring& path) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(position);
  fl.l_len = static_cast<off_t>(count);
  // F_SETLK does not wait: a range held by another process fails at once. These locks belong to
  // the process, so they do not keep two File objects of the same process apart, and a count of 0
  // reaches to the end of the file however far it grows.
  if (::fcntl(fd, F_SETLK, &fl) != 0) throw plat::CFileException(plat::CFileException::lockViolation, errno, path);
}

}  // namespace

void File::LockRange(ULONGLONG position, ULONGLONG count) { Lock(m_fd, F_WRLCK, position, count, m_strPath); }
void File::UnlockRange(ULONGLONG position, ULONGLONG count) { Lock(m_fd, F_UNLCK, position, count, m_strPath); }

}  // namespace FileSystem
