// File and folder operations on Windows-style paths (mapped as PathMap.h describes).
//
// Results follow the platform: TRUE/FALSE, with the host's error kept for
// GetLastFileError. Attributes: read-only when the owner may not write, hidden when the
// name begins with a dot, folder, archive for every plain file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

namespace plat {

struct FileInfo {
  std::wstring fullPath;  // Windows form of the absolute path
  std::wstring name;      // last component as stored on disk
  ULONGLONG size = 0;
  DWORD attributes = 0;   // FILE_ATTRIBUTE_ bits
  std::int64_t ctime = 0, mtime = 0, atime = 0;  // seconds since 1970
  FILETIME creationTime, lastWriteTime, lastAccessTime;
};

BOOL GetFileInfo(std::wstring_view path, FileInfo& info);
// A file or folder exists at the path.
bool FileExists(std::wstring_view path);
DWORD GetFileAttributes(std::wstring_view path);  // INVALID_FILE_ATTRIBUTES when missing

BOOL DeleteFile(std::wstring_view path);
// Sets the attributes that this platform can keep: read-only (the owner's write
// permission) on a file. Folders keep theirs (a read-only folder here would forbid
// writing into it).
BOOL SetFileAttributes(std::wstring_view path, DWORD attributes);
// Renames a file or folder; fails when the target exists (as the platform's MoveFile).
BOOL MoveFile(std::wstring_view from, std::wstring_view to);
// MoveFileEx flags: an existing target file is replaced; across file systems the file
// is copied, then the source deleted.
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
// Renames a file. Without MOVEFILE_REPLACE_EXISTING an existing target is refused; with it
// the target is replaced in one step (a rename over it), or, across file systems with
// MOVEFILE_COPY_ALLOWED, by a copy that is removed again when it fails.
BOOL MoveFileEx(std::wstring_view from, std::wstring_view to, DWORD flags);
// Copies a file's bytes; failIfExists refuses an existing target.
BOOL CopyFile(std::wstring_view from, std::wstring_view to, BOOL failIfExists);
// One level; fails when the folder exists already.
BOOL CreateDirectory(std::wstring_view path);
// Only an empty folder.
BOOL RemoveDirectory(std::wstring_view path);

// The free and total space of the drive whose root ("X:\\") the path begins with, in
// clusters of sectors: the host file system's fragment size is the cluster, one sector a
// cluster. Any output may be null.
BOOL GetDiskFreeSpace(std::wstring_view rootPath, DWORD* sectorsPerCluster, DWORD* bytesPerSector,
                      DWORD* freeClusters, DWORD* totalClusters);
// A test's stand-in for the free-space query: it gets the root path and returns the free
// bytes, or nothing for a failed query. An empty hook puts the real query back.
using DiskFreeSpaceHook = std::function<std::optional<ULONGLONG>(std::wstring_view rootPath)>;
void SetDiskFreeSpaceHook(DiskFreeSpaceHook hook);

// The host's message text of an error number.
std::wstring FileErrorText(int osError);

// The host error number of the last failed operation of this thread (0 after success).
int GetLastFileError();
// The rename behind MoveFile and CFile::Rename: 0, or the host error number.
int MoveFileError(std::wstring_view from, std::wstring_view to);

// 100-ns intervals since 1601 from seconds and nanoseconds since 1970.
FILETIME FileTimeFromUnix(std::int64_t seconds, long nanoseconds);

}  // namespace plat
