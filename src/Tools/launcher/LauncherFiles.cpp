/*
 * Gives the launcher file access that reports failure by its return value. The helpers that open a
 * file first turn away empty paths and folders, then convert the path and open it. Exceptions from
 * reading and writing are caught here and become false. Both reading helpers share one loop, and a
 * file still open on return is closed by its local object.
 */
#include "Tools/launcher/LauncherFiles.h"

#include <unistd.h>

#include <vector>

#include "Tools/launcher/ScriptText.h"
#include "platform/core/File.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathMap.h"

namespace {

// A path without attributes is not a folder, so the decision about it is left to the open that
// follows.
bool IsFolder(std::string_view path) {
  const DWORD attributes = plat::GetFileAttributes(ToWideText(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Reads up to `limit` bytes from the file's position into `bytes`; gives how many came.
std::size_t ReadUpTo(plat::CFile& file, std::size_t limit, std::string& bytes) {
  bytes.resize(limit);
  std::size_t got = 0;
  // One read may bring less than was asked for, so reading goes on until the limit or the end of
  // the file. With a limit of 65534, a file of 100 bytes ends the loop at 100 and the buffer
  // shrinks to that.
  while (got < limit) {
    const UINT n = file.Read(bytes.data() + got, static_cast<UINT>(limit - got));
    if (n == 0) break;
    got += n;
  }
  bytes.resize(got);
  return got;
}

}  // namespace

bool CanOpenForReading(std::string_view path) {
  if (path.empty() || IsFolder(path)) return false;
  plat::CFile file;
  return file.Open(ToWideText(path), plat::CFile::modeRead | plat::CFile::shareDenyNone) != FALSE;
}

// A file shorter than the limit is a success, and an empty one gives true with no bytes.
bool ReadFileStart(std::string_view path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  if (path.empty() || IsFolder(path)) return false;
  plat::CFile file;
  if (!file.Open(ToWideText(path), plat::CFile::modeRead | plat::CFile::shareDenyNone)) return false;
  try {
    ReadUpTo(file, limit, bytes);
    return true;
  } catch (const plat::CException&) {
    bytes.clear();
    return false;
  }
}

bool ReadFileEnd(std::string_view path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  if (path.empty() || IsFolder(path)) return false;
  plat::CFile file;
  if (!file.Open(ToWideText(path), plat::CFile::modeRead | plat::CFile::shareDenyNone)) return false;
  try {
    const ULONGLONG length = file.GetLength();
    // This test also keeps the unsigned subtraction below from wrapping. A file of 70000 bytes
    // with a limit of 65534 is read from offset 4466.
    if (length < limit) return false;
    file.Seek(static_cast<LONGLONG>(length - limit), plat::CFile::begin);
    return ReadUpTo(file, limit, bytes) == limit;
  } catch (const plat::CException&) {
    bytes.clear();
    return false;
  }
}

bool WriteFileBytes(std::string_view path, std::string_view bytes, bool append) {
  if (path.empty() || IsFolder(path)) return false;
  plat::CFile file;
  UINT flags = plat::CFile::modeWrite | plat::CFile::modeCreate;
  // modeCreate alone would empty an existing file; this flag keeps its content, and the seek below
  // then puts the new bytes after it.
  if (append) flags |= plat::CFile::modeNoTruncate;
  if (!file.Open(ToWideText(path), flags)) return false;
  try {
    if (append) file.SeekToEnd();
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Closing explicitly inside the try block lets an error at that point make the result false.
    file.Close();
    return true;
  } catch (const plat::CException&) {
    file.Abort();
    return false;
  }
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // getcwd fails when the folder no longer exists or its path does not fit the buffer; the result
  // is then empty.
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return std::string();
  return ToScriptText(plat::ToWindowsPath(buffer.data()));
}
