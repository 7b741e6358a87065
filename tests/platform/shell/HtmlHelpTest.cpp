// Help pages beside a help file, opened through a recording opener placed first on PATH.
#include "platform/shell/HtmlHelp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/core/TempHome.h"
#include "platform/shell/FakeOpener.h"

namespace {

using testing_support::FakeOpener;

TEST(HtmlHelp, CommandsOpenTheirPage) {
  const struct {
    UINT command;
    DWORD_PTR data;
    const wchar_t* page;  // below C:\Course\ORVA
  } cases[] = {
      {HH_HELP_CONTEXT, 42, L"42.html"},        // the context's own page
      {HH_HELP_CONTEXT, 7, L"index.html"},      // no page for 7
      {HH_HELP_CONTEXT, 0, L"index.html"},      // no page for 0
      {HH_DISPLAY_TOPIC, 42, L"index.html"},    // topics always start at the index
      {HH_DISPLAY_TOC, 0, L"index.html"},
      {HH_DISPLAY_INDEX, 0, L"index.html"},
  };
  for (const auto& c : cases) {
    testing_support::TempHome home;
    home.Write("drive_c/Course/ORVA/index.html", "<p>index</p>");
    home.Write("drive_c/Course/ORVA/42.html", "<p>42</p>");
    FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
    EXPECT_TRUE(plat::HtmlHelp(nullptr, L"C:\\Course\\ORVA.chm", c.command, c.data)) << c.page;
    EXPECT_EQ(opener.Arguments(), home / ("drive_c/Course/ORVA/" + plat::ToUtf8(c.page)) + "\n") << c.page;
  }
}

TEST(HtmlHelp, MissingPagesAndCloseAllOpenNothing) {
  testing_support::TempHome home;
  home.Write("drive_c/Course/ORVA/42.html", "<p>42</p>");
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 0);
  // A help file's pages are in a folder of its own name: no index there, nothing opens.
  EXPECT_FALSE(plat::HtmlHelp(nullptr, L"C:\\Course\\ORVA.chm", HH_DISPLAY_TOPIC, 0));
  EXPECT_FALSE(plat::HtmlHelp(nullptr, L"C:\\Course\\OTHER.chm", HH_HELP_CONTEXT, 42));
  EXPECT_FALSE(plat::HtmlHelp(nullptr, L"", HH_HELP_CONTEXT, 42));
  EXPECT_TRUE(plat::HtmlHelp(nullptr, L"C:\\Course\\ORVA.chm", HH_CLOSE_ALL, 0));
  EXPECT_EQ(opener.Arguments(), "");
}

TEST(HtmlHelp, ShellFailureIsReported) {
  testing_support::TempHome home;
  home.Write("drive_c/Course/ORVA/index.html", "<p>index</p>");
  FakeOpener opener(std::filesystem::path(home.Path()) / "bin", 3);
  EXPECT_FALSE(plat::HtmlHelp(nullptr, L"C:\\Course\\ORVA.chm", HH_DISPLAY_TOPIC, 0));
}

}  // namespace
