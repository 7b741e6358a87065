// A fresh folder below the test's temporary folder, removed at the end.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/PathMap.h"

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("orv-res-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  const std::filesystem::path& Path() const { return m_path; }
  // The Windows form of the folder or of a path inside it.
  std::wstring Win(const std::string& relative = {}) const {
    return plat::ToWindowsPath((relative.empty() ? m_path : m_path / relative).string());
  }

 private:
  std::filesystem::path m_path;
};
