/*
 * Tests where the special folders lie on the host and which Windows path stands for them. With a
 * TempHome in place they are fixed names below that folder; with ORV_HOME unset they follow the
 * XDG variables. The environment belongs to the whole process, so the test that changes it also
 * puts it back.
 */
#include "platform/core/SpecialFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"

namespace {

using plat::SpecialFolder;
using testing_support::TempHome;

TEST(SpecialFolders, OrvHomeHoldsThemAll) {
  TempHome home;
  struct Case {
    SpecialFolder folder;
    const char* below;
  };
  const Case cases[] = {{SpecialFolder::UserAppData, "data"},   {SpecialFolder::SharedAppData, "shared"},
                        {SpecialFolder::Registry, "registry"},  {SpecialFolder::SystemDrive, "drive_c"},
                        {SpecialFolder::Temp, "temp"},          {SpecialFolder::Desktop, "desktop"},
                        {SpecialFolder::StartMenu, "data/applications"}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::GetSpecialFolderHostPath(c.folder), home / c.below);
    // Checked after the path was asked for: by then the folder has to exist, not just have a name.
    EXPECT_TRUE(home.Exists(c.below)) << c.below;
  }
  // The drive root keeps its final backslash, unlike the program folder tested below.
  EXPECT_EQ(plat::GetSpecialFolderPath(SpecialFolder::SystemDrive), L"C:\\");
  EXPECT_EQ(plat::GetSpecialFolderPath(CSIDL_APPDATA), plat::ToWindowsPath(home / "data"));
  EXPECT_EQ(plat::GetSpecialFolderPath(CSIDL_COMMON_APPDATA), plat::ToWindowsPath(home / "shared"));
  // No all-users desktop or start menu here: both forms give the user's folder.
  for (const int csidl : {0x10, 0x19}) EXPECT_EQ(plat::GetSpecialFolderPath(csidl), plat::ToWindowsPath(home / "desktop"));
  for (const int csidl : {0x0B, 0x16}) {
    EXPECT_EQ(plat::GetSpecialFolderPath(csidl), plat::ToWindowsPath(home / "data/applications"));
  }
  // An unknown number gives an empty text, which callers have to check before they append a file
  // name.
  EXPECT_EQ(plat::GetSpecialFolderPath(0x0005), L"") << "other folders are not known";
}

TEST(SpecialFolders, WithoutOrvHomeTheXdgFoldersCount) {
  TempHome home;  // restores ORV_HOME afterwards
  ::unsetenv("ORV_HOME");
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // The texts are copied before setenv runs, because changing a variable may invalidate the
  // pointers from getenv.
  const std::string savedData = oldData ? oldData : "", savedConfig = oldConfig ? oldConfig : "";
  ::setenv("XDG_DATA_HOME", (home / "xdg-data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "xdg-config").c_str(), 1);
  // User data is the XDG folder itself, while the shared data and the system drive get a subfolder
  // of their own in it.
  EXPECT_EQ(plat::GetSpecialFolderHostPath(SpecialFolder::UserAppData), home / "xdg-data");
  EXPECT_EQ(plat::GetSpecialFolderHostPath(SpecialFolder::SharedAppData), home / "xdg-data/orvalis/all-users");
  EXPECT_EQ(plat::GetSpecialFolderHostPath(SpecialFolder::Registry), home / "xdg-config/orvalis");
  EXPECT_EQ(plat::GetSpecialFolderHostPath(SpecialFolder::SystemDrive), home / "xdg-data/orvalis/drive_c");
  // The old pointer is only compared with null, never read. It tells a variable that was unset
  // from one that was empty, since the saved copy is empty in both cases. The checks above use
  // EXPECT, so a failure still reaches the restoring calls.
  const auto restore = [](const char* name, const char* old, const std::string& saved) {
    if (old != nullptr) {
      ::setenv(name, saved.c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  };
  restore("XDG_DATA_HOME", oldData, savedData);
  restore("XDG_CONFIG_HOME", oldConfig, savedConfig);
}

TEST(SpecialFolders, ProgramFolderHoldsTheProgram) {
  const std::wstring program = plat::GetProgramFilePath();
  // Ties the result to the place where the build puts this test program; renaming the program or
  // moving it means changing this line.
  EXPECT_EQ(program, plat::ToWindowsPath(std::string(ORV_BINARY_DIR) + "/tests/test-platform-core"));
  EXPECT_EQ(plat::GetSpecialFolderPath(SpecialFolder::Program) + L"\\test-platform-core", program);
}

}  // namespace
