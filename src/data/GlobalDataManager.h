// The manager of the global data file (global.orv): the course's structure and its
// reference lists, shared by every chapter.
#pragma once

#include "data/DataManager.h"

class GlobalDataManager : public DataManager {
 public:
  explicit GlobalDataManager(InfoManager& store);
  ~GlobalDataManager() override = default;

  void SortAll() override;
  // Group 5 cultural notes and 8 learning tips (one per chapter 1 to 30), 7 crossword
  // (words repeated within a chapter removed), 9 table of contents (movie IDs of every
  // chapter entry), 13 grammar (an entry per chapter 1 to 30). Other groups pass.
  int CheckActivityListsValid(int groupId) override;

 protected:
  const std::wstring& FilePath() const override;
  int LogCategory() const override;
};
