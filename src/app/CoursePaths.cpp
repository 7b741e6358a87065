/*
 * Builds paths from folder settings, fixed prefixes and a name, and looks at the disk to choose
 * between the shared and the program copy. Chapter and grammar names must pass IsPlainName before
 * they enter a path. The chapter lookups give empty text when neither copy exists, while the
 * grammar lookup then falls back to the program path.
 */
#include "app/CoursePaths.h"

#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "platform/core/FileFind.h"
#include "platform/core/FileSystem.h"

namespace {

// The first of the two candidates that exists, or empty text.
std::wstring FirstExisting(const std::wstring& shared, const std::wstring& program) {
  if (plat::FileExists(shared)) return shared;
  if (plat::FileExists(program)) return program;
  return {};
}

}  // namespace

bool IsPlainName(const std::wstring& name) {
  if (name.empty()) return false;
  if (name.find_first_of(L"\\/:") != std::wstring::npos) return false;
  // Two dots are refused anywhere in the name, so "a..b" fails as well.
  return name.find(L"..") == std::wstring::npos;
}

int CreateDataFolders() {
  std::wstring shared = SharedDataFolder();
  // Dropped so that a sub-path starting with a backslash does not double it.
  if (!shared.empty() && shared.back() == L'\\') shared.pop_back();
  for (const wchar_t* variable :
       {L"DATA_SUB_PATH", L"CHAPTER_LIB_SUB_PATH", L"HTML_SUB_PATH", L"MOVIE_SUB_PATH", L"TRL_SUB_PATH"}) {
    const std::wstring sub = GetAppString(variable);
    // A value that climbs out of the shared folder is not made.
    if (sub.find(L"..") != std::wstring::npos) continue;
    plat::CreateDirectory(shared + sub);
  }
  return 1;
}

std::wstring GetChapterDataPath(const std::wstring& nn) {
  if (!IsPlainName(nn)) return {};
  const std::wstring name = L"\\Chapter" + nn + L".ORV";
  return FirstExisting(GetSharedDataPath() + name, GetDataPath() + name);
}

std::wstring GetChapterLibraryPath(const std::wstring& nn) {
  if (!IsPlainName(nn)) return {};
  const std::wstring name = L"\\Chap" + nn + L".TRL";
  return FirstExisting(GetSharedChapterLibPath() + name, GetChapterLibPath() + name);
}

std::wstring GetGrammarHtmlPath(const std::wstring& name) {
  // The name comes from the course data: only a plain name below Data/HTML is opened.
  if (!IsPlainName(name)) return {};
  const std::wstring file = L"\\HTML\\" + name + L"." + GetAppString(L"Grammar_Extention");
  const std::wstring shared = GetSharedDataPath() + file;
  if (plat::FileExists(shared)) return shared;
  return GetDataPath() + file;
}

std::wstring GetCompleteLessonsIniPath() {
  // Kept for the whole run, so a later change of the shared folder is not seen here.
  static std::wstring path;
  if (path.empty()) path = GetSharedDataPath() + L"\\CompleteLessons.ini";
  return path;
}

void ListUserFiles(std::vector<std::unique_ptr<UserFileEntry>>& list) {
  plat::CFileFind find;
  BOOL more = find.FindFile(UserDataFolder() + L"*.usr");
  while (more) {
    // FindNextFile loads the entry found and tells whether another follows. It therefore comes
    // before the getters, and the last file is still handled when it returns FALSE.
    more = find.FindNextFile();
    if (find.IsDirectory()) continue;
    const std::wstring file = find.GetFileName();
    // Below 4, size() - 4 would wrap round. "ann.usr" keeps 7 - 4 = 3 characters, "ann".
    if (file.size() < 4) continue;
    auto entry = std::make_unique<UserFileEntry>();
    entry->m_strName = file.substr(0, file.size() - 4);
    find.GetLastWriteTime(entry->m_ftLastWritten);
    list.push_back(std::move(entry));
  }
}
