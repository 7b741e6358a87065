// The manager of the global data file (global.orv): the course's structure and its
// reference lists, shared by every chapter.
#pragma once

#include "data/DataManager.h"

class GlobalDataManager : public DataManager {
 public:
  explicit GlobalDataManager(InfoManager& store);
  ~GlobalDataManager() override = default;

  void SortAll() override;

 protected:
  const std::wstring& FilePath() const override;
  int LogCategory() const override;
};
