/*
 * Carries out Windows-style file and folder calls with POSIX ones. Each operation maps its paths
 * to host form, treats an empty mapping as ENOENT, and most finish through Result, which records
 * the error number for GetLastFileError and turns it into TRUE or FALSE. MoveFileError and
 * FileExists leave that record alone. Moves try a rename first and fall back to copy and delete
 * only across file systems. The free-space query can be answered by a hook, which a mutex guards.
 */
#include "platform/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/FileStatus.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

// One value per thread, so a failure in one thread does not overwrite what another is about to
// read.
thread_local int t_lastError = 0;

// Success also stores its 0, so the error must be fetched before the next recorded operation on
// the same thread.
BOOL Result(int osError) {
  t_lastError = osError;
  return osError == 0 ? TRUE : FALSE;
}

std::string HostOrEmpty(std::wstring_view path) { return ToHostPath(path); }

std::string AbsoluteHost(const std::string& host) {
  if (!host.empty() && host[0] == '/') return host;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return host;
  std::string base = cwd;
  // The root folder already ends in a slash; adding another would give "//name". If the current
  // folder cannot be read, the path stays relative.
  return base == "/" ? "/" + host : base + "/" + host;
}

}  // namespace

FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds) {
  // Shifts the start from 1970 to 1601 before scaling to 100-ns units. Second 0 becomes
  // 116444736000000000, split into high 0x019DB1DE and low 0xD53E8000; times before 1601 are held
  // at 0.
  const std::int64_t ticks = (seconds + 11644473600LL) * 10000000LL + nanoseconds / 100;
  const auto u = static_cast<std::uint64_t>(ticks < 0 ? 0 : ticks);
  return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

BOOL GetFileInfo(std::wstring_view path, FileInfo& info) {
  const std::string host = HostOrEmpty(path);
  if (host.empty()) return Result(ENOENT);
  struct stat st {};
  // stat follows symbolic links, so size, times and attributes are those of the link's target, and
  // a link to nothing fails. On failure info is left as it was.
  if (::stat(host.c_str(), &st) != 0) return Result(errno);
  const std::string absolute = AbsoluteHost(host);
  info.fullPath = ToWindowsPath(absolute);
  const auto cut = absolute.find_last_of('/');
  info.name = FromUtf8(cut == std::string::npos ? absolute : absolute.substr(cut + 1));
  info.size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  // Exactly one of these two is set, and the others are added to it. A plain file ".rc" that its
  // owner may not write gets 0x20 | 0x01 | 0x02 = 0x23.
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  // "." and ".." begin with a dot too but are not hidden names.
  if (!info.name.empty() && info.name[0] == L'.' && info.name != L"." && info.name != L"..") {
    attributes |= FILE_ATTRIBUTE_HIDDEN;
  }
  info.attributes = attributes;
  info.ctime = st.st_ctim.tv_sec;
  info.mtime = st.st_mtim.tv_sec;
  info.atime = st.st_atim.tv_sec;
  info.creationTime = FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  info.lastWriteTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  info.lastAccessTime = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  return Result(0);
}

bool FileExists(std::wstring_view path) {
  const std::string host = HostOrEmpty(path);
  struct stat st {};
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

DWORD GetFileAttributes(std::wstring_view path) {
  FileInfo info;
  return GetFileInfo(path, info) ? info.attributes : INVALID_FILE_ATTRIBUTES;
}

BOOL SetFileAttributes(std::wstring_view path, DWORD attributes) {
  const std::string host = HostOrEmpty(path);
  struct stat st {};
  if (host.empty() || ::stat(host.c_str(), &st) != 0) return Result(host.empty() ? ENOENT : errno);
  if (S_ISDIR(st.st_mode)) return Result(0);
  mode_t mode = st.st_mode & 07777;
  // Read-only takes write permission from everyone, while clearing it gives it back to the owner
  // alone: 0664 becomes 0444, and then 0644 rather than 0664.
  mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  return Result(::chmod(host.c_str(), mode) == 0 ? 0 : errno);
}

BOOL DeleteFile(std::wstring_view path) {
  const std::string host = HostOrEmpty(path);
  if (host.empty()) return Result(ENOENT);
  return Result(::unlink(host.c_str()) == 0 ? 0 : errno);
}

int MoveFileError(std::wstring_view from, std::wstring_view to) {
  const std::string source = HostOrEmpty(from);
  const std::string target = HostOrEmpty(to);
  if (source.empty() || target.empty()) return ENOENT;
  struct stat st {};
  // lstat looks at the link itself, so a symbolic link can be moved even when its target is gone.
  if (::lstat(source.c_str(), &st) != 0) return errno;
  // The target's name may differ from the source only in case: that is a rename in place.
  if (::lstat(target.c_str(), &st) == 0 && AbsoluteHost(source) != AbsoluteHost(target)) return EEXIST;
  return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
}

BOOL MoveFile(std::wstring_view from, std::wstring_view to) { return Result(MoveFileError(from, to)); }

BOOL MoveFileEx(std::wstring_view from, std::wstring_view to, DWORD flags) {
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
    const int osError = MoveFileError(from, to);
    // Only a move across file systems with copying allowed goes on to the copy below; any other
    // outcome, success included, is final.
    if (osError != EXDEV || (flags & MOVEFILE_COPY_ALLOWED) == 0) return Result(osError);
  } else {
    const std::string source = HostOrEmpty(from);
    const std::string target = HostOrEmpty(to);
    if (source.empty() || target.empty()) return Result(ENOENT);
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) return Result(errno);
    // An existing folder is refused as a target; only files are replaced.
    if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Result(EISDIR);
    const int osError = ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (osError != EXDEV || (flags & MOVEFILE_COPY_ALLOWED) == 0) return Result(osError);
  }
  // Another file system: the copy replaces the target only once it is complete.
  const std::wstring temporary = std::wstring(to) + L".part";
  // The copy goes to a name beside the target, so the last step is a rename within one file
  // system. CopyFile has already recorded its error, and it refuses folders, so those cannot be
  // moved this way.
  if (!CopyFile(from, temporary, FALSE)) return FALSE;
  const std::string part = HostOrEmpty(temporary);
  const int osError = (flags & MOVEFILE_REPLACE_EXISTING) != 0
                          ? (::rename(part.c_str(), HostOrEmpty(to).c_str()) == 0 ? 0 : errno)
                          : MoveFileError(temporary, to);
  if (osError != 0) {
    ::unlink(part.c_str());
    return Result(osError);
  }
  // The source goes last, once the complete copy stands under its final name.
  return Result(::unlink(HostOrEmpty(from).c_str()) == 0 ? 0 : errno);
}

BOOL CopyFile(std::wstring_view from, std::wstring_view to, BOOL failIfExists) {
  const std::string source = HostOrEmpty(from);
  const std::string target = HostOrEmpty(to);
  if (source.empty() || target.empty()) return Result(ENOENT);
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Result(errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    // The error is saved before close, which may change errno.
    const int osError = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(in);
    return Result(osError);
  }
  // O_EXCL makes the existence check and the creation one step, so no other process can slip a
  // file in between.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  const int out = ::open(target.c_str(), flags, st.st_mode & 0777);
  if (out < 0) {
    const int osError = errno;
    ::close(in);
    return Result(osError);
  }
  std::vector<char> buffer(1 << 16);
  int osError = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      osError = errno;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    // A write may take only part of the block. If 65536 bytes were read and 40000 accepted, the
    // next round sends the remaining 25536.
    while (done < n) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        osError = errno;
        break;
      }
      done += w;
    }
    if (osError != 0) break;
  }
  ::close(in);
  // Some file systems report a failed write only at close, so its result counts; an earlier error
  // is kept in preference.
  if (::close(out) != 0 && osError == 0) osError = errno;
  // A failed copy leaves no partial file behind.
  if (osError != 0) ::unlink(target.c_str());
  return Result(osError);
}

BOOL CreateDirectory(std::wstring_view path) {
  const std::string host = HostOrEmpty(path);
  if (host.empty()) return Result(ENOENT);
  // The process umask reduces these permissions.
  return Result(::mkdir(host.c_str(), 0777) == 0 ? 0 : errno);
}

BOOL RemoveDirectory(std::wstring_view path) {
  const std::string host = HostOrEmpty(path);
  if (host.empty()) return Result(ENOENT);
  return Result(::rmdir(host.c_str()) == 0 ? 0 : errno);
}

namespace {

std::mutex g_diskHookMutex;
DiskFreeSpaceHook g_diskHook;

void Put(DWORD* out, DWORD value) {
  if (out) *out = value;
}

}  // namespace

void SetDiskFreeSpaceHook(DiskFreeSpaceHook hook) {
  const std::lock_guard lock(g_diskHookMutex);
  g_diskHook = std::move(hook);
}

BOOL GetDiskFreeSpace(std::wstring_view rootPath, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                      DWORD* freeClusters, DWORD* totalClusters) {
  DiskFreeSpaceHook hook;
  {
    const std::lock_guard lock(g_diskHookMutex);
    // Copied under the lock and called after its release, so a slow hook blocks nobody and a hook
    // may itself call SetDiskFreeSpaceHook.
    hook = g_diskHook;
  }
  ULONGLONG clusterBytes = 0;
  ULONGLONG freeCount = 0;
  ULONGLONG totalCount = 0;
  if (hook) {
    const std::optional<ULONGLONG> bytes = hook(rootPath);
    if (!bytes) return Result(EIO);
    clusterBytes = 512;
    // Whole clusters only: 1000000 bytes give 1953. The hook knows no total, so the free count
    // serves for both.
    freeCount = *bytes / clusterBytes;
    totalCount = freeCount;
  } else {
    const std::string host = HostOrEmpty(rootPath);
    if (host.empty()) return Result(ENOENT);
    struct statvfs vfs {};
    if (::statvfs(host.c_str(), &vfs) != 0) return Result(errno);
    // The block counts are in units of f_frsize; f_bsize stands in when that is 0.
    clusterBytes = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    freeCount = vfs.f_bavail;
    totalCount = vfs.f_blocks;
  }
  // Larger clusters until the counts fit the 32-bit fields.
  while (totalCount > 0xFFFFFFFFull || freeCount > 0xFFFFFFFFull) {
    // Doubling the size while halving the counts keeps the product, apart from rounding down. 2^33
    // clusters of 4096 bytes become 2^31 of 16384 after two rounds.
    clusterBytes *= 2;
    freeCount /= 2;
    totalCount /= 2;
  }
  // Sectors are 512 bytes where that divides the cluster, so 16384 gives 32 sectors per cluster;
  // otherwise the whole cluster is one sector.
  const ULONGLONG sector = clusterBytes % 512 == 0 ? 512 : clusterBytes;
  Put(bytesPerSector, static_cast<DWORD>(sector));
  Put(sectorsPerCluster, static_cast<DWORD>(clusterBytes / sector));
  Put(freeClusters, static_cast<DWORD>(freeCount));
  Put(totalClusters, static_cast<DWORD>(totalCount));
  return Result(0);
}

std::wstring FileErrorText(int osError) { return FromUtf8(std::strerror(osError)); }

int GetLastFileError() { return t_lastError; }

}  // namespace plat
