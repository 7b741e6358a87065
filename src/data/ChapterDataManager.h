// The manager of the open chapter's data file: its activities, vocabulary, story,
// exercises and simulations. Loading a chapter first empties every chapter list, so the
// lists always hold one chapter.
#pragma once

#include "data/DataManager.h"

class ChapterDataManager : public DataManager {
 public:
  explicit ChapterDataManager(InfoManager& store);
  ~ChapterDataManager() override = default;

  void SortAll() override;

 protected:
  const std::wstring& FilePath() const override;
  int LogCategory() const override;
};
