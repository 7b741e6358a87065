#include "data/GlobalDataManager.h"

#include "data/InfoManager.h"

GlobalDataManager::GlobalDataManager(InfoManager& store) : DataManager(store, DataFileKind::Global) {}

void GlobalDataManager::SortAll() { SortLists({L"CourseItems", L"Tuvora", L"AllChaptersActivities"}); }

const std::wstring& GlobalDataManager::FilePath() const { return Store().GetGlobalFilePath(); }

int GlobalDataManager::LogCategory() const { return InfoManager::kLogGlobal; }
