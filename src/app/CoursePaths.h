// The course's folders and file lookups: the shared data root (installed and downloaded
// files) is tried first, then the program's Data folder; the shared sub-folders are made at
// start-up; the users' data files are listed for the sign-in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

// One user found in the user folder: the file's name without ".usr" and when it was written.
struct UserFileEntry {
  std::wstring m_strName;
  FILETIME m_ftLastWritten{};
};

// Creates the shared folder's sub-folders named by DATA_SUB_PATH, CHAPTER_LIB_SUB_PATH,
// HTML_SUB_PATH, MOVIE_SUB_PATH and TRL_SUB_PATH, one level each; 1 always.
int CreateDataFolders();
// The chapter's data file ("Chapter" + nn + ".ORV") in the shared data folder, else in the
// program's Data folder; empty text when neither has it or nn is not a plain name.
std::wstring GetChapterDataPath(const std::wstring& nn);
// The chapter's library ("Chap" + nn + ".TRL") in the shared chapter-library folder, else in
// the program's; empty text when neither has it.
std::wstring GetChapterLibraryPath(const std::wstring& nn);
// The grammar page in the shared HTML folder, else the program's path (not tested); empty
// text for a name that is not one plain file name.
std::wstring GetGrammarHtmlPath(const std::wstring& name);
// The lesson catalogue, computed on the first call of the run.
std::wstring GetCompleteLessonsIniPath();
// Appends one entry per "*.usr" file of the user folder.
void ListUserFiles(std::vector<std::unique_ptr<UserFileEntry>>& list);
// Whether a chapter text or a file name from data stays a plain name: no "\", "/", ":" or "..".
bool IsPlainName(const std::wstring& name);
