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
  // The dialog base, the disk-change dialog, the About box, the movie-install page and the sign-in.
  std::set<UINT> ids;
  for (const auto& dialog : contents.m_dialogs) ids.insert(dialog.m_nId);
  EXPECT_EQ(ids, (std::set<UINT>{147u, 164u, 281u, 323u, 377u, 389u}));
}
