/*
 * Serves a resource library from a folder tree on disk. Names are first turned into disk paths,
 * mostly by Absolute, which refuses a relative name that would leave the library. Lookups walk the
 * folders with CFileFind, and ScanFolder records what it finds through StoreEntry. Opening and
 * creating members report failure as null without a prompt, while making, deleting, removing and
 * renaming go through WithRetry.
 */
#include "resources/TLibraryFile.h"

#include <cstring>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "resources/LibraryPaths.h"
#include "resources/TStreamFile.h"

IMPLEMENT_DYNAMIC(TLibraryFile, TLibrary)

namespace {

constexpr int kMaxFolderDepth = 64;  // folder trees deeper than this are not searched (link loops)

std::wstring WithBackslash(std::wstring path) {
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path;
}

}  // namespace

// Virtual calls that start here reach this class's overrides; from the base constructor they would
// not, so ReadNameIndex belongs in this body.
TLibraryFile::TLibraryFile(const std::wstring& path, WORD number) : TLibrary(path, number) {
  m_bKind = kindFile;
  ReadNameIndex();
}

// Only relative names are checked; a full path is passed on unchanged, so the caller decides where
// it points.
bool TLibraryFile::Absolute(const std::wstring& name, BOOL relative, std::wstring& out) const {
  if (!relative) {
    out = name;
    return true;
  }
  return plat::JoinRelativePath(m_strPath, name, out);
}

std::wstring TLibraryFile::FormatSystemError(int error, const std::wstring& path) {
  return L"Error: " + plat::FromUtf8(std::strerror(error)) + L"\r\nFile: " + path;
}

template <class Op>
BOOL TLibraryFile::WithRetry(Op op, const std::wstring& path, const wchar_t* question) {
  for (;;) {
    if (op()) return TRUE;
    // The error code is read straight after the failed attempt, before another file call can
    // replace it.
    const std::wstring text = FormatSystemError(plat::GetLastFileError(), path) + question;
    if (plat::MessageBox(nullptr, text, nullptr, MB_ICONQUESTION | MB_OKCANCEL) != IDOK) return FALSE;
  }
}

BOOL TLibraryFile::HasChildren(const TStreamStatus* entry) {
  if (!entry) return FALSE;
  plat::CFileFind find;
  BOOL more = find.FindFile(WithBackslash(entry->m_szFullName) + L"*.*");
  while (more) {
    // FindNextFile loads the entry that the next calls read and returns whether more follow, so
    // the last entry is still examined after more turns FALSE.
    more = find.FindNextFile();
    if (!find.IsDots() && !find.IsHidden()) return TRUE;
  }
  return FALSE;
}

TStream* TLibraryFile::OpenStream(const std::wstring& name, BOOL relative) {
  std::wstring path;
  if (!Absolute(name, relative, path)) return nullptr;
  // The unique_ptr frees the stream on a refusal or an exception; on success release hands it to
  // the caller.
  auto stream = std::make_unique<TStreamFile>();
  try {
    if (!stream->Open(path, m_nOpenFlags)) return nullptr;
  } catch (const plat::CException&) {
    // A member that exists but cannot be opened (locked, no permission) is not there for us.
    return nullptr;
  }
  return stream.release();
}

TStream* TLibraryFile::CreateStream(const std::wstring& name, BOOL relative) {
  std::wstring path;
  if (!Absolute(name, relative, path)) return nullptr;
  auto stream = std::make_unique<TStreamFile>();
  try {
    // The create flags replace m_nOpenFlags here, so the library's own open mode plays no part.
    if (!stream->Open(path, OpenFlagsForCreate())) return nullptr;
  } catch (const plat::CException&) {
    return nullptr;
  }
  return stream.release();
}

// The argument what is a bit set: 1 counts files, 2 counts folders and 3 counts both. An empty
// path counts from the library's root, and a path that would leave the library gives 0.
int TLibraryFile::CountEntries(const std::wstring& path, UINT what, const wchar_t* pattern) {
  std::wstring folder = m_strPath;
  if (!path.empty() && !plat::JoinRelativePath(m_strPath, path, folder)) return 0;
  std::wstring lower, upper;
  if (pattern) {
    // The pattern is plain text looked for inside the name, not a wildcard, and only its first 32
    // characters count.
    const std::wstring cut = std::wstring(pattern).substr(0, 32);
    lower = plat::LowerCase(cut);
    upper = plat::UpperCase(cut);
  }
  int count = 0;
  CountIn(folder, count, lower, upper, what, 0);
  return count;
}

void TLibraryFile::CountIn(const std::wstring& folder, int& count, const std::wstring& lower,
                           const std::wstring& upper, UINT what, int depth) {
  // The starting folder has depth 0, so folders down to depth 64 are read.
  if (depth > kMaxFolderDepth) return;
  auto matches = [&](const std::wstring& name) {
    return lower.empty() || name.find(lower) != std::wstring::npos || name.find(upper) != std::wstring::npos;
  };
  plat::CFileFind find;
  BOOL more = find.FindFile(WithBackslash(folder) + L"*.*");
  while (more) {
    more = find.FindNextFile();
    if (find.IsHidden()) continue;
    const std::wstring name = find.GetFileName();
    if (find.IsDirectory()) {
      if (!name.empty() && name[0] == L'.') continue;
      if ((what & 2) && matches(name)) ++count;
      // Subfolders are entered whether or not they match or are counted, since matching members
      // may lie below them.
      CountIn(find.GetFilePath(), count, lower, upper, what, depth + 1);
    } else if ((what & 1) && matches(name)) {
      ++count;
    }
  }
}

BOOL TLibraryFile::ScanFolder(const std::wstring& path, int depth, std::list<std::wstring>* list, BOOL relative) {
  // The depth is the number of levels to read: 1 lists the folder alone, 2 also its direct
  // subfolders.
  if (depth <= 0) return FALSE;
  std::wstring folder;
  if (!Absolute(path, relative, folder)) return FALSE;
  BOOL recorded = FALSE;
  plat::CFileFind find;
  BOOL more = find.FindFile(WithBackslash(folder) + L"*.*");
  const std::wstring libraryPrefix = WithBackslash(m_strPath);
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots() || find.IsHidden()) continue;
    auto status = std::make_unique<TStreamStatus>();
    plat::CFileStatus fileStatus;
    const std::wstring full = find.GetFilePath();
    if (plat::CFile::GetStatus(full, fileStatus)) {
      status->m_ctime = fileStatus.m_ctime;
      status->m_mtime = fileStatus.m_mtime;
      status->m_atime = fileStatus.m_atime;
    }
    status->SetName(full);
    status->m_size = static_cast<DWORD>(find.GetLength());
    status->m_attribute = static_cast<BYTE>(find.GetAttributes() & 0x37);
    // The key is the entry's path inside the library.
    std::wstring key = full;
    // With the library at D:\Lib, the file D:\Lib\a\b.x gets the key a\b.x.
    if (key.size() > libraryPrefix.size() && plat::FileNamesEqual(key.substr(0, libraryPrefix.size()), libraryPrefix)) {
      key.erase(0, libraryPrefix.size());
    }
    const bool isFolder = find.IsDirectory() != FALSE;
    StoreEntry(key, std::move(status));
    recorded = TRUE;
    if (list) list->push_back(key);
    if (isFolder) ScanFolder(key, depth - 1, list, TRUE);
  }
  return recorded;
}

BOOL TLibraryFile::MakeFolder(const std::wstring& path, BOOL relative, BOOL failIfExists) {
  std::wstring full;
  if (!Absolute(path, relative, full)) return FALSE;
  plat::CFileStatus status;
  // A path that already exists counts as success unless the caller asked for a failure.
  if (plat::CFile::GetStatus(full, status)) return failIfExists ? FALSE : TRUE;
  return WithRetry([&] { return plat::CreateDirectory(full) != FALSE; }, full, L"\r\nWould you Like to try again");
}

BOOL TLibraryFile::DeleteStream(const std::wstring& name, BOOL relative) {
  std::wstring full = name;
  if (relative) {
    // The index is keyed by names inside the library, so a full path leaves it alone. The entry
    // goes first and stays gone even if the user cancels the deletion.
    DropEntry(name);
    if (!Absolute(name, relative, full)) return FALSE;
  }
  // A file that is already missing counts as deleted, and no prompt appears.
  if (!plat::FileExists(full)) return TRUE;
  return WithRetry([&] { return plat::DeleteFile(full) != FALSE; }, full, L"\r\nWould you Like to try again");
}

BOOL TLibraryFile::RemoveFolder(const std::wstring& path, BOOL relative) {
  std::wstring full;
  if (!Absolute(path, relative, full)) return FALSE;
  return WithRetry([&] { return plat::RemoveDirectory(full) != FALSE; }, full, L"\r\nWould you Like to try again?");
}

BOOL TLibraryFile::Rename(const std::wstring& oldName, const std::wstring& newName, BOOL relative) {
  std::wstring from, to;
  if (!Absolute(oldName, relative, from) || !Absolute(newName, relative, to)) return FALSE;
  return WithRetry([&] { return plat::MoveFile(from, to) != FALSE; }, from, L"\r\nWould you Like to try again");
}
