/*
 * Collects all matches of a pattern up front and then steps through them. FindFile splits the
 * pattern into folder and mask, and fills m_vecMatches either by one direct lookup or by reading,
 * filtering and sorting the folder. FindNextFile must be called once before the accessors describe
 * anything; until then they return empty or zero values. Since the entries are a snapshot, later
 * changes on disk do not show.
 */
#include "platform/core/FileFind.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "platform/core/FileStatus.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace plat {
namespace {

std::wstring Upper(std::wstring_view s) {
  std::wstring out(s);
  return MakeUpper(out);
}

}  // namespace

BOOL CFileFind::FindFile(std::wstring_view pattern) {
  Close();
  const auto cut = pattern.find_last_of(L"\\/");
  std::wstring_view mask = cut == std::wstring_view::npos ? pattern : pattern.substr(cut + 1);
  m_strRoot = cut == std::wstring_view::npos ? std::wstring() : std::wstring(pattern.substr(0, cut));
  if (mask.empty()) return FALSE;
  // The root is empty in two cases that must stay apart. For "*.txt" the folder is "." and the
  // prefix empty; for "\*.txt" the cut is 0 and both are "\". For "C:\data\*.txt" the folder is
  // "C:\data" and the prefix adds the backslash.
  const std::wstring folder = m_strRoot.empty() ? (cut == 0 ? std::wstring(L"\\") : std::wstring(L".")) : m_strRoot;
  const std::wstring prefix = m_strRoot.empty() && cut != 0 ? std::wstring() : m_strRoot + L"\\";

  if (mask.find_first_of(L"*?") == std::wstring_view::npos) {
    FileInfo info;
    if (GetFileInfo(prefix + std::wstring(mask), info)) m_vecMatches.push_back(std::move(info));
    return m_vecMatches.empty() ? FALSE : TRUE;
  }

  const std::string host = ToHostPath(folder);
  if (host.empty()) return FALSE;
  // The deleter closes the folder on every way out, including an exception.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(host.c_str()), ::closedir);
  if (!dir) return FALSE;
  std::vector<std::wstring> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::wstring name = FromUtf8(entry->d_name);
    if (MatchesFilePattern(mask, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    const std::wstring ua = Upper(a), ub = Upper(b);
    // readdir gives no useful order. Names that differ only in case compare equal in upper case,
    // so the exact spelling decides and the order stays the same from run to run.
    return ua != ub ? ua < ub : a < b;
  });
  for (const auto& name : names) {
    FileInfo info;
    if (!GetFileInfo(prefix + name, info)) continue;  // vanished meanwhile
    // Keeps the name as it was read from the folder and sorted, in place of the one GetFileInfo
    // derived from the path.
    info.name = name;
    m_vecMatches.push_back(std::move(info));
  }
  return m_vecMatches.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (m_nNext >= m_vecMatches.size()) return FALSE;
  // The counter is the current match's index plus one. With three matches the calls return TRUE,
  // TRUE, FALSE, and the third match is still to be read after that FALSE; a further call leaves
  // it current. Loops must therefore process the match before testing the result.
  ++m_nNext;
  return m_nNext < m_vecMatches.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_vecMatches.clear();
  m_nNext = 0;
  m_strRoot.clear();
}

const FileInfo* CFileFind::Current() const {
  // Zero means that FindNextFile has not been called yet, so there is no current match even if
  // FindFile succeeded.
  if (m_nNext == 0 || m_nNext > m_vecMatches.size()) return nullptr;
  return &m_vecMatches[m_nNext - 1];
}

std::wstring CFileFind::GetFileName() const {
  const FileInfo* info = Current();
  return info != nullptr ? info->name : std::wstring();
}

std::wstring CFileFind::GetFilePath() const {
  const FileInfo* info = Current();
  if (info == nullptr) return {};
  return m_strRoot.empty() ? info->name : m_strRoot + L"\\" + info->name;
}

ULONGLONG CFileFind::GetLength() const {
  const FileInfo* info = Current();
  return info != nullptr ? info->size : 0;
}

DWORD CFileFind::GetAttributes() const {
  const FileInfo* info = Current();
  return info != nullptr ? info->attributes : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME& time) const {
  const FileInfo* info = Current();
  if (info == nullptr) return FALSE;
  time = info->lastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME& time) const {
  const FileInfo* info = Current();
  if (info == nullptr) return FALSE;
  time = info->creationTime;
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME& time) const {
  const FileInfo* info = Current();
  if (info == nullptr) return FALSE;
  time = info->lastAccessTime;
  return TRUE;
}

BOOL CFileFind::IsDots() const {
  const std::wstring name = GetFileName();
  return name == L"." || name == L".." ? TRUE : FALSE;
}

// One shared bit is enough when the mask has several. Without a current match the attributes are 0
// and the answer is FALSE.
BOOL CFileFind::MatchesMask(DWORD mask) const { return (GetAttributes() & mask) != 0 ? TRUE : FALSE; }

}  // namespace plat
