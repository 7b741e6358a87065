// A course tree for the installation tests: Data/global.orv and Data/Chapter01.orv built by
// databuild from the sample course, and the downloadable chapter 41 in Data/import/ as the
// download leaves it (Chapter41.orv, chap41.trl, chap41_html/, chap41_movie/). The sources
// are built once per run; every test gets its own copy.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/StoreTestSupport.h"
#include "data/DataManager.h"
#include "data/InfoManager.h"
#include "framework/TestApp.h"
#include "platform/core/MessageBoxRecorder.h"

namespace install_test {

namespace fs = std::filesystem;

// The built files, made on first use and removed at exit.
const std::string& BuiltSources();

class InstallTree : public ::testing::Test {
 protected:
  void SetUp() override;

  // Host and Windows forms of a path below the tree.
  std::string Host(const std::string& relative) const { return m_tree.Host(relative); }
  std::wstring Path(const std::string& relative) const { return m_tree.Path(relative); }
  bool Exists(const std::string& relative) const { return fs::exists(Host(relative)); }
  // Puts the tree back as SetUp made it.
  void ResetTree() const;

  // A store on the tree's global file (loaded) with its text folder, as GetInfoManager
  // makes it.
  std::unique_ptr<InfoManager> OpenStore() const;
  // The import pattern of the tree's import folder.
  std::wstring Pattern() const { return Path("Data/import") + L"\\*.orv"; }

  TempFolder m_tree;
  TestApp m_app;
  plat::MessageBoxRecorder m_boxes;
};

}  // namespace install_test
