// A scratch world for launcher tests: a temporary ORV_HOME, the current folder "work"
// inside it, the launcher's own folder "prog" beside it, a fresh registry and a
// recorder of message boxes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tools/launcher/ScriptInterpreter.h"
#include "Tools/launcher/ScriptText.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/PathMap.h"
#include "platform/core/Registry.h"
#include "platform/core/TempHome.h"
#include "platform/core/Text.h"

class LauncherFixture : public ::testing::Test {
 protected:
  LauncherFixture() {
    std::filesystem::create_directories(m_home / "work");
    std::filesystem::create_directories(m_home / "prog");
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(m_home / "work");
    plat::RegistryReload();
    m_script.SetOwnPath(WinPath("prog/kob32"));
  }
  ~LauncherFixture() override {
    std::filesystem::current_path(m_oldCwd);
    plat::RegistryReload();
  }

  // The Windows form (8-bit) of a path below the temporary home.
  std::string WinPath(const std::string& relative) const {
    return ToScriptText(plat::ToWindowsPath(m_home / relative));
  }
  void Run(const std::string& script) { m_script.RunScript(script); }
  std::vector<std::string> BoxTitles() const {
    std::vector<std::string> titles;
    for (const auto& r : m_boxes.Requests()) titles.push_back(plat::ToUtf8(r.caption));
    return titles;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& r : m_boxes.Requests()) texts.push_back(ToScriptText(r.text));
    return texts;
  }
  std::string Var(const std::string& name) const { return m_script.Variables().Get(name); }

  testing_support::TempHome m_home;
  std::filesystem::path m_oldCwd;
  plat::MessageBoxRecorder m_boxes;
  CScriptInterpreter m_script;
};
