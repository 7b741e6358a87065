/*
 * Binds the shared data manager to the chapter file.
 */
#include "data/ChapterDataManager.h"

#include "data/InfoManager.h"

ChapterDataManager::ChapterDataManager(InfoManager& store) : DataManager(store, DataFileKind::Chapter) {}

// These seven names are the rows of kChapterLists whose last column is true; keep both in step.
void ChapterDataManager::SortAll() {
  SortLists({L"ChapterActivitiesManager", L"StoryAndAction", L"ReadingActivities", L"Headings", L"Vocabulary",
             L"DialogManager", L"GrammarAction"});
}

const std::wstring& ChapterDataManager::FilePath() const { return Store().GetChapterFilePath(); }

int ChapterDataManager::LogCategory() const { return InfoManager::kLogChapter; }
