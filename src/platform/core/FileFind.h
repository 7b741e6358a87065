// A folder search with a pattern of "*" and "?", matched without regard to case.
//
// Used as on the platform: FindFile(pattern) says whether anything matches; each
// FindNextFile moves to the next match and returns FALSE when the match it moved to is
// the last one; the accessors describe the current match. Matches come sorted by name
// without regard to case; "." and ".." are listed when the pattern matches them.
// A pattern without wildcards looks up that one name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileStatus.h"
#include "platform/core/FileSystem.h"
#include "platform/core/WinTypes.h"

namespace plat {

class CFileFind {
 public:
  BOOL FindFile(std::wstring_view pattern = L"*.*");
  BOOL FindNextFile();
  void Close();

  std::wstring GetFileName() const;
  std::wstring GetFilePath() const;  // folder of the pattern + "\" + name
  std::wstring GetRoot() const { return m_strRoot; }
  ULONGLONG GetLength() const;
  DWORD GetAttributes() const;
  BOOL GetLastWriteTime(FILETIME& time) const;
  BOOL GetCreationTime(FILETIME& time) const;
  BOOL GetLastAccessTime(FILETIME& time) const;
  BOOL IsDots() const;
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL MatchesMask(DWORD mask) const;

 private:
  const FileInfo* Current() const;

  std::wstring m_strRoot;  // the folder part of the pattern, without a trailing backslash
  std::vector<FileInfo> m_vecMatches;
  std::size_t m_nNext = 0;  // matches handed out so far
};

}  // namespace plat
