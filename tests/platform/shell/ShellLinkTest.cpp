// Shortcuts as desktop entries: names, the command-line split behind Exec, round trips.
#include "platform/shell/ShellLink.h"

#include <gtest/gtest.h>

#include "platform/core/PathMap.h"
#include "platform/core/TempHome.h"

namespace {

TEST(ShellLink, CommandLinesSplitByThePlatformsRules) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> args;
  } cases[] = {
      {L"", {}},
      {L"  a   b ", {L"a", L"b"}},
      {L"\"C:\\My Data\" x", {L"C:\\My Data", L"x"}},
      {L"a\\\\\"b c\"", {L"a\\b c"}},
      {L"a\\\"b", {L"a\"b"}},
      {L"\"a\"\"b\"", {L"a\"b"}},
      {L"C:\\dir\\ tail", {L"C:\\dir\\", L"tail"}},
      {L"\"open", {L"open"}},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::CShellLink::SplitCommandLine(c.line), c.args) << c.line;
}

TEST(ShellLink, LinkNamesBecomeDesktopEntries) {
  EXPECT_EQ(plat::CShellLink::DesktopEntryName(L"C:\\x\\Course.lnk"), L"C:\\x\\Course.desktop");
  EXPECT_EQ(plat::CShellLink::DesktopEntryName(L"C:\\x\\Course.LNK"), L"C:\\x\\Course.desktop");
  EXPECT_EQ(plat::CShellLink::DesktopEntryName(L"C:\\x\\Course"), L"C:\\x\\Course.desktop");
  // An ending that already is the desktop one, in whatever case, is kept as spelled rather than
  // given a second ending.
  EXPECT_EQ(plat::CShellLink::DesktopEntryName(L"C:\\x\\a.Desktop"), L"C:\\x\\a.Desktop");
}

TEST(ShellLink, TextsRoundTripExactly) {
  testing_support::TempHome home;
  plat::CShellLink link;
  link.SetPath(L"\"C:\\Program Files\\Course\\orv.exe\"");
  // Percent sign, inner quotes and a trailing backslash each need escaping in an entry, so a slip
  // in either direction shows up here.
  link.SetArguments(L"50% \"two words\" \\tail\\");
  link.SetWorkingDirectory(L"  C:\\Work\\");
  link.SetIconLocation(L"C:\\i.ico", 2);
  link.SetDescription(L"Caf\u00e9\nline");
  const std::wstring file = plat::ToWindowsPath(home / "x.lnk");
  ASSERT_TRUE(link.Save(file));
  plat::CShellLink back;
  ASSERT_TRUE(back.Load(file));
  EXPECT_EQ(back.GetPath(), link.GetPath());
  EXPECT_EQ(back.GetArguments(), link.GetArguments());
  EXPECT_EQ(back.GetWorkingDirectory(), link.GetWorkingDirectory());
  int index = 0;
  EXPECT_EQ(back.GetIconLocation(&index), L"C:\\i.ico");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(back.GetDescription(), link.GetDescription());
  // A percent sign starts a field code in an Exec line, so a literal one is written doubled.
  EXPECT_NE(home.Read("x.desktop").find(" \"50%%\" "), std::string::npos) << home.Read("x.desktop");
  EXPECT_FALSE(back.Load(plat::ToWindowsPath(home / "missing.lnk")));
  EXPECT_FALSE(link.Save(L""));
}

}  // namespace
