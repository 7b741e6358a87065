/*
 * Gives file access over one POSIX descriptor, turning host errors into CFileException causes.
 * Open drops what was open, lets OpenHost map, open and check the path, and stores the descriptor
 * and path only on success. While nothing is open m_fd is -1; reading, writing, seeking and the
 * length calls test for that first and throw invalidFile. Rename, Remove and the static GetStatus
 * work on paths alone and need no open object.
 */
#include "platform/core/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/FileSystem.h"
#include "platform/core/PathMap.h"

namespace plat {

// Several errno values share one cause, so callers pass the number along with it. EISDIR and
// EEXIST, for example, both become accessDenied, and a value not listed becomes genericException.
CFileException::Cause FileCauseFromErrno(int osError) {
  switch (osError) {
    case 0: return CFileException::none;
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return CFileException::accessDenied;
    case EBUSY:
    case ETXTBSY: return CFileException::sharingViolation;
    case ENOSPC:
    case EDQUOT: return CFileException::diskFull;
    case EINVAL:
    case ESPIPE: return CFileException::badSeek;
    case EIO: return CFileException::hardIO;
    default: return CFileException::genericException;
  }
}

// A virtual call in a constructor stays in this class, so this runs CFile::Open even when a
// derived object is being built.
CFile::CFile(std::wstring_view fileName, UINT openFlags) {
  CFileException error(CFileException::none);
  if (!Open(fileName, openFlags, &error)) throw error;
}

// Abort rather than Close, because Close can throw and an exception leaving a destructor ends the
// program.
CFile::~CFile() { Abort(); }

int CFile::OpenHost(std::wstring_view fileName, UINT openFlags, CFileException::Cause& cause, int& osError) {
  const std::string host = ToHostPath(fileName);
  if (host.empty()) {
    cause = CFileException::badPath;
    osError = ENOENT;
    return -1;
  }
  int flags = O_CLOEXEC;
  // Only the low two bits choose the access. modeCreate | modeWrite is 0x1001, which gives 1 here
  // and so O_WRONLY, then O_CREAT and O_TRUNC below; the value 3 falls back to reading.
  switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (openFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  const int fd = ::open(host.c_str(), flags, 0666);
  if (fd < 0) {
    osError = errno;
    cause = FileCauseFromErrno(osError);
    return -1;
  }
  struct stat st {};
  // POSIX lets a folder be opened for reading, so that case is caught here. It ends with the same
  // cause that EISDIR gets when a folder is opened for writing.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    osError = EISDIR;
    cause = CFileException::accessDenied;
    return -1;
  }
  return fd;
}

int CFile::OpenHost(std::wstring_view fileName, UINT openFlags, CFileException* error) {
  CFileException::Cause cause = CFileException::none;
  int osError = 0;
  const int fd = OpenHost(fileName, openFlags, cause, osError);
  if (fd < 0 && error != nullptr) *error = CFileException(cause, osError, std::wstring(fileName));
  return fd;
}

BOOL CFile::Open(std::wstring_view fileName, UINT openFlags, CFileException* error) {
  // The old file is closed before the new one is tried, so after a failed Open the object is
  // closed.
  Abort();
  const int fd = OpenHost(fileName, openFlags, error);
  if (fd < 0) return FALSE;
  m_fd = fd;
  m_strFilePath = std::wstring(fileName);
  return TRUE;
}

void CFile::ThrowOsError(int osError) const {
  throw CFileException(FileCauseFromErrno(osError), osError, m_strFilePath);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  auto* p = static_cast<char*>(buffer);
  UINT done = 0;
  // One read may deliver less than asked, so the loop goes on until count is reached or the file
  // ends. With 60 bytes left and count 100, it gets 60, then 0, and returns 60: a short result
  // means end of file, not an error.
  while (done < count) {
    const ssize_t n = ::read(m_fd, p + done, count - done);
    if (n < 0) {
      // A signal interrupted the call before any data moved; it is simply repeated.
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  const auto* p = static_cast<const char*>(buffer);
  UINT done = 0;
  // Continues after partial writes, so a normal return means that all count bytes were accepted by
  // the host.
  while (done < count) {
    const ssize_t n = ::write(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  // Any origin other than current and end counts from the beginning.
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (pos < 0) throw CFileException(CFileException::badSeek, errno, m_strFilePath);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  // A move by zero from the current position changes nothing and returns the offset.
  const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) throw CFileException(CFileException::badSeek, errno, m_strFilePath);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, EBADF, m_strFilePath);
  // Cuts the file or extends it with zero bytes; the file position stays where it was, even if
  // that is now past the end.
  if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowOsError(errno);
}

void CFile::Flush() {
  // fsync reports EINVAL for descriptors that do not support syncing, which is not treated as a
  // failure. On a closed file this does nothing.
  if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowOsError(errno);
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before the close, so that if the error below is thrown the object already counts as
  // closed and the destructor does not close the same number again, which may by then belong to
  // another file.
  m_fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  // The path survives Close, so the status can still be asked for afterwards; it is looked up by
  // name, not through the descriptor.
  if (m_strFilePath.empty()) return FALSE;
  return GetStatus(m_strFilePath, status);
}

BOOL CFile::GetStatus(std::wstring_view fileName, CFileStatus& status) {
  FileInfo info;
  if (!GetFileInfo(fileName, info)) return FALSE;
  status.m_ctime = info.ctime;
  status.m_mtime = info.mtime;
  status.m_atime = info.atime;
  status.m_size = info.size;
  // Keeps the six bits that CFile::Attribute defines, 0x01 to 0x20, so the value fits a BYTE.
  status.m_attribute = static_cast<BYTE>(info.attributes & 0x3F);
  status.m_szFullName = info.fullPath;
  return TRUE;
}

void CFile::Rename(std::wstring_view oldName, std::wstring_view newName) {
  const int osError = MoveFileError(oldName, newName);
  if (osError != 0) throw CFileException(FileCauseFromErrno(osError), osError, std::wstring(oldName));
}

void CFile::Remove(std::wstring_view fileName) {
  const std::string host = ToHostPath(fileName);
  if (host.empty()) throw CFileException(CFileException::badPath, ENOENT, std::wstring(fileName));
  if (::unlink(host.c_str()) != 0) {
    const int osError = errno;
    throw CFileException(FileCauseFromErrno(osError), osError, std::wstring(fileName));
  }
}

std::wstring CFile::GetFileName() const {
  // Both separators count; without one the whole path is the name.
  const auto cut = m_strFilePath.find_last_of(L"\\/");
  return cut == std::wstring::npos ? m_strFilePath : m_strFilePath.substr(cut + 1);
}

}  // namespace plat
