/*
 * Registers strings under numbered ids, loads them back and compares the numbers and text that
 * come out. Some tests call LoadLayoutString directly for its fixed columns, choice of rectangle,
 * order check and failing input; the others go through a TCtrlDescription, whose kind bits ask for
 * the layout, the text or both. Register notes each id so that TearDown can take it out again.
 */
#include "framework/windows/LayoutString.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/StringTable.h"

namespace {

// 55 characters: two rectangles and two colours.
const std::wstring kLayout = L"010,020,110,220;030,040,130,140;255,128,000;001,002,003";

class LayoutStringTest : public testing::Test {
 protected:
  void Register(UINT id, const std::wstring& text) {
    plat::RegisterString(id, text);
    m_ids.push_back(id);
  }
  void TearDown() override {
    for (UINT id : m_ids) plat::UnregisterString(id);
  }
  std::vector<UINT> m_ids;
};

TEST_F(LayoutStringTest, ReadsTheChosenRectangleAndBothColours) {
  Register(100, kLayout);
  RECT rect;
  COLORREF c1 = 0, c2 = 0;
  ASSERT_TRUE(LoadLayoutString(100, rect, c1, c2, false, false));
  EXPECT_EQ(rect, (RECT{10, 20, 110, 220}));
  // Red is in the low byte, so 255,128,000 packs to 0x0080FF under a high byte of 2.
  EXPECT_EQ(c1, 0x020080FFu);
  EXPECT_EQ(c2, 0x02030201u);
  ASSERT_TRUE(LoadLayoutString(100, rect, c1, c2, true, true));
  EXPECT_EQ(rect, (RECT{30, 40, 130, 140}));
}

TEST_F(LayoutStringTest, ShortOrMissingStringsFailWithOutputsUntouched) {
  // One character short of 55 is enough to fail, though only the last digit is gone.
  Register(101, kLayout.substr(0, 54));
  RECT rect{1, 2, 3, 4};
  COLORREF c1 = 5, c2 = 6;
  EXPECT_FALSE(LoadLayoutString(101, rect, c1, c2, false, false));
  EXPECT_FALSE(LoadLayoutString(999, rect, c1, c2, false, false));
  EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
  EXPECT_EQ(c1, 5u);
  EXPECT_EQ(c2, 6u);
}

TEST_F(LayoutStringTest, CheckRejectsAnInvertedRectangleAfterWritingIt) {
  // The tail starts at character 15, the first semicolon, so the length stays 55 and only the
  // first rectangle changes: left 100, right 10.
  Register(102, L"100,020,010,220" + kLayout.substr(15));
  RECT rect;
  COLORREF c1 = 0, c2 = 0;
  EXPECT_TRUE(LoadLayoutString(102, rect, c1, c2, false, false));
  EXPECT_FALSE(LoadLayoutString(102, rect, c1, c2, true, false));
  EXPECT_EQ(rect, (RECT{100, 20, 10, 220}));
  EXPECT_EQ(c1, 0x020080FFu);
}

TEST_F(LayoutStringTest, FieldsAreReadLikeWcstolAndColoursKeepTheirLowByte) {
  // Each field keeps its three columns. Leading spaces are skipped, and x10 gives 0 because it
  // does not begin with a number.
  Register(103, L" 10,-20,x10,  7;030,040,130,140;300,000,000;001,002,003");
  RECT rect;
  COLORREF c1 = 0, c2 = 0;
  ASSERT_TRUE(LoadLayoutString(103, rect, c1, c2, false, false));
  EXPECT_EQ(rect, (RECT{10, -20, 0, 7}));
  EXPECT_EQ(c1, 0x0200002Cu);  // 300 & 0xFF
}

TEST_F(LayoutStringTest, CtrlStringTakesLayoutAndTextAsAsked) {
  struct Case {
    const char* name;
    std::wstring text;
    BYTE kind;
    bool ok;
    RECT rect;
    std::wstring controlText;
  };
  const RECT second{30, 40, 130, 140};
  // Text starts at character 57, after the comma and space, and stops at ;; if there is one. A
  // plain caption asked for both parts fails but still delivers its text.
  const Case cases[] = {
      {"layout and text", kLayout + L", Hello;;rest", 3, true, second, L"Hello"},
      {"text without ;;", kLayout + L", Hello", 2, true, {}, L"Hello"},
      {"55 characters: colours, no text", kLayout, 3, true, second, L""},
      {"58 characters", kLayout + L", X", 3, true, second, L"X"},
      {"plain text string", L"Just a caption;;note", 2, true, {}, L"Just a caption"},
      {"plain text cannot give a layout", L"Just a caption", 3, false, {}, L"Just a caption"},
  };
  UINT id = 200;
  for (const Case& c : cases) {
    Register(++id, c.text);
    TCtrlDescription d;
    d.m_byKind = c.kind;
    d.m_nStringId = id;
    d.m_strText = L"old";
    EXPECT_EQ(LoadCtrlString(d), c.ok) << c.name;
    EXPECT_EQ(d.m_stRect, c.rect) << c.name;
    EXPECT_EQ(d.m_strText, c.controlText) << c.name;
    if (c.kind & TCtrlDescription::kWantLayout && c.ok) {
      EXPECT_EQ(d.m_clrFirst, 0x020080FFu) << c.name;
    }
  }
}

TEST_F(LayoutStringTest, CtrlStringFailsForIdZeroOrAMissingResource) {
  TCtrlDescription d;
  d.m_byKind = 3;
  d.m_clrFirst = 9;
  EXPECT_FALSE(LoadCtrlString(d));
  // The old 9 is cleared even though the load fails.
  EXPECT_EQ(d.m_clrFirst, 0u);
  d.m_nStringId = 4242;
  d.m_byKind = TCtrlDescription::kWantText;
  EXPECT_FALSE(LoadCtrlString(d));
  EXPECT_EQ(d.m_strText, L"");
}

}  // namespace
