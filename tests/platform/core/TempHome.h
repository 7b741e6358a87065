// A temporary ORV_HOME for one test: every special folder, the registry store and the
// system drive C: live below it; it is removed (and ORV_HOME restored) afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/DriveTable.h"

namespace testing_support {

class TempHome {
 public:
  TempHome() {
    if (const char* old = std::getenv("ORV_HOME")) m_old = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-test-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data());
    ::setenv("ORV_HOME", m_path.c_str(), 1);
    plat::DriveTable::Instance().Reset();
  }
  ~TempHome() {
    plat::DriveTable::Instance().Reset();
    if (m_old) {
      ::setenv("ORV_HOME", m_old->c_str(), 1);
    } else {
      ::unsetenv("ORV_HOME");
    }
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& relative) const { return m_path + "/" + relative; }

  // Writes a file (creating its folders) with the given bytes.
  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path path = m_path + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(m_path + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& relative) const { return std::filesystem::exists(m_path + "/" + relative); }

 private:
  std::string m_path;
  std::optional<std::string> m_old;
};

}  // namespace testing_support
