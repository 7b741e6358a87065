// The program's own resource source parses and defines what the framework asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/controls/ResourceSource.h"
#include "platform/core/Text.h"
#include "platform/window/WinUser.h"

TEST(DialogProgramResources, TheProgramSourceDefinesTheCursorsTheIconAndTheDialogBase) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/src/app/resources/orv.rsrc", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  plat::ResourceSourceContents contents;
  std::wstring error;
  ASSERT_TRUE(plat::ParseResourceSource(plat::FromUtf8(text), contents, error)) << plat::ToUtf8(error);
  EXPECT_EQ(contents.m_cursors.at(163), IDC_ARROW);
  EXPECT_EQ(contents.m_cursors.at(165), IDC_HAND);
  EXPECT_EQ(contents.m_icons.count(167), 1u);
  EXPECT_EQ(contents.m_icons.count(343), 1u);
  // The dialog base, the disk-change dialog, the About box, the lesson download, the movie-install
  // page, the sign-in, the character bar, the simulation debug panel with its four dialogs, the
  // exercise players (drag and match, multiple choice, listen and click, fill in the blank, see it
  // type it, type it say it, see it say it) and the lesson plan's two dialogs.
  std::set<UINT> ids;
  for (const auto& dialog : contents.m_dialogs) ids.insert(dialog.m_nId);
  EXPECT_EQ(ids, (std::set<UINT>{147u, 164u, 173u, 174u, 180u, 199u, 220u, 281u, 282u, 283u, 284u, 286u,
                                  287u, 323u, 324u, 357u, 358u, 377u, 379u, 380u, 389u}));

  // The lesson download window's controls: id, position and size in dialog units, shown at start.
  const plat::DialogTemplate* download = nullptr;
  for (const auto& dialog : contents.m_dialogs)
    if (dialog.m_nId == 324) download = &dialog;
  ASSERT_NE(download, nullptr);
  EXPECT_EQ(download->m_rc.right - download->m_rc.left, 259);
  EXPECT_EQ(download->m_rc.bottom - download->m_rc.top, 161);
  EXPECT_EQ(download->m_strCaption, L"");
  struct Item {
    int id;
    const wchar_t* text;
    RECT rc;  // x, y, width, height
    bool visible;
  };
  const Item expected[] = {
      {1, L"Close", {202, 7, 50, 14}, true},
      {2, L"Cancel", {202, 24, 50, 14}, true},
      {1303, L"", {44, 105, 208, 10}, true},
      {65535, L"Progress:", {7, 105, 30, 8}, true},
      {1861, L"", {11, 11, 29, 23}, false},
      {1862, L"", {11, 39, 29, 23}, false},
      {1863, L"", {11, 69, 29, 23}, false},
      {1864, L"Downloading Tuvora ...", {45, 17, 154, 21}, true},
      {1865, L"Installing Tuvora files ...", {44, 46, 208, 23}, false},
      {1869, L"Installing speech recognition files ...", {44, 75, 208, 22}, false},
      {1870, L"", {44, 121, 208, 8}, true},
  };
  ASSERT_EQ(download->m_items.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& item = download->m_items[i];
    const Item& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(item.m_nId, e.id);
    EXPECT_EQ(item.m_strText, e.text);
    EXPECT_EQ(item.m_rc.left, e.rc.left);
    EXPECT_EQ(item.m_rc.top, e.rc.top);
    EXPECT_EQ(item.m_rc.right - item.m_rc.left, e.rc.right);
    EXPECT_EQ(item.m_rc.bottom - item.m_rc.top, e.rc.bottom);
    EXPECT_EQ((item.m_dwStyle & WS_VISIBLE) != 0, e.visible);
  }
  EXPECT_NE(download->m_items[0].m_dwStyle & WS_DISABLED, 0u);
}
