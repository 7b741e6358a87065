// The course data store: the signed-in user's file, the global data file and the open
// chapter's data file, each held by its data manager, and the log of the store's
// problems.
//
// The log goes to the trace output and, when the debug switch was set at construction,
// to "InfoManagerDebug.txt" (Windows-1252). The clock gives the stamps and the sort seed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ChapterDataManager.h"
#include "data/DataClock.h"
#include "data/GlobalDataManager.h"
#include "data/UserDataManager.h"
#include "platform/core/StdioFile.h"

class InfoManager {
 public:
  // Log categories.
  static constexpr int kLogChapter = 0;
  static constexpr int kLogGlobal = 1;
  static constexpr int kLogStore = 2;
  static constexpr int kLogInitialization = 3;
  static constexpr int kLogConversion = 4;
  static constexpr int kLogFileOperation = 5;
  static constexpr int kLogSimulations = 6;

  // Entries of this many characters or more reach the trace output cut short.
  static constexpr std::size_t kTraceEntryMax = 256;

  explicit InfoManager(bool bDebugLog = false, std::unique_ptr<DataClock> pClock = nullptr);
  InfoManager(const InfoManager&) = delete;
  InfoManager& operator=(const InfoManager&) = delete;
  ~InfoManager();

  // Empties every manager's lists, the three file paths and the text folder.
  void Reset();
  // One entry of the log: its category's header, the local date and time, the text.
  void Log(const std::wstring& text, int category);

  // The user's file; a path without a drive ("C:\") goes below the data folder. A new path
  // saves the current user's unsaved changes into the current file first.
  void SetUserFile(const std::wstring& path);
  void SetGlobalFilePath(const std::wstring& path) { m_strGlobalFile = path; }
  void SetChapterFilePath(const std::wstring& path) { m_strChapterFile = path; }
  void SetTextFolder(const std::wstring& folder) { m_strTextFolder = folder; }

  const std::wstring& GetUserFilePath() const { return m_strUserFile; }
  const std::wstring& GetGlobalFilePath() const { return m_strGlobalFile; }
  const std::wstring& GetChapterFilePath() const { return m_strChapterFile; }
  const std::wstring& GetTextFolder() const { return m_strTextFolder; }
  const std::wstring& GetDataFolder() const { return m_strDataFolder; }

  // Installs every chapter file ("Chapter*") that the pattern matches (default: the
  // program folder's "Data\import\*.orv") into the program folder's "Data\" folder. The
  // global file is worked on as a copy (".new") that replaces it only when a chapter was
  // installed, the old file kept as ".bak". The number of chapters installed; 0 when the
  // user cancels for lack of disk space or the global file cannot be prepared or replaced.
  int ImportLessons(const std::wstring* pattern = nullptr);
  // Merges one chapter file into the global data and moves it, its library, pages and
  // movies into the data folder, as an import of that one chapter. 1 when the chapter was
  // installed (or an installation cut short was finished); the chapter that was open
  // before is open again afterwards.
  int InstallChapter(const std::wstring& path, const std::wstring& dataFolder);
  // The merges of the open chapter's vocabulary and verbs into the global lists; 1 when a
  // global list changed, -1 when a new record would need an ID above INT_MAX (the lists
  // may then hold part of the merge).
  int MergeVocabularyIntoDictionary(const std::wstring& chapter);
  int MergeVocabularyIntoPhrases(const std::wstring& chapter);
  int MergeVerbs(const std::wstring& chapter);

  UserDataManager& GetUserDataManager() { return m_userData; }
  GlobalDataManager& GetGlobalDataManager() { return m_globalData; }
  ChapterDataManager& GetChapterDataManager() { return m_chapterData; }
  const DataClock& Clock() const { return *m_pClock; }

 private:
  // A chapter of an import whose files move once the global file names it: merged into the
  // work copy, or merged by an earlier import that was cut short before its files moved.
  struct PendingInstall {
    std::wstring path;
    std::wstring importFolder;
    std::wstring fileName;
    std::wstring chapter;
    std::wstring dataFolder;
    bool merged = false;
  };

  // The import of the given chapter files (the commit order is in LessonImport.cpp).
  int ImportChapters(const std::vector<std::wstring>& chapters, const std::wstring& dataFolder);
  // Merges the loaded chapter into the work copy and notes it for the moves.
  void MergeLoadedChapter(const std::wstring& path, const std::wstring& importFolder, const std::wstring& fileName,
                          const std::wstring& dataFolder);
  // Moves a merged chapter's library, pages, movies and then its data file into the data
  // folder and writes its grammars; 1 when all of it is in place.
  int MoveInstalledChapter(const PendingInstall& chapter);
  // False when a new record needed an ID above INT_MAX.
  bool MergeIntoCatalogue(const std::wstring& chapter, const std::vector<std::wstring>& info);
  // True when it changed the lists (of groups 17 and 9).
  bool MergeActivitiesAndContents(const std::wstring& chapter, const std::wstring& title);
  // `added` tells whether a page was added; false when no ID was left.
  bool MergeGrammarPages(const std::wstring& chapter, bool& added);
  void MovePagesAndMovies(const std::wstring& importFolder, const std::wstring& chapter,
                          const std::wstring& dataFolder);
  void WriteInstalledGrammars();

  std::unique_ptr<DataClock> m_pClock;
  UserDataManager m_userData;
  GlobalDataManager m_globalData;
  ChapterDataManager m_chapterData;
  std::wstring m_strDataFolder;
  std::wstring m_strUserFile;
  std::wstring m_strGlobalFile;
  std::wstring m_strChapterFile;
  std::wstring m_strLogFileName;
  std::wstring m_strTextFolder;
  plat::CStdioFile m_logFile;
  bool m_bLogOpen = false;
  // While an import runs: the chapters merged so far, and whether one was refused.
  std::vector<PendingInstall>* m_pPending = nullptr;
  bool m_bImportRefused = false;
};
