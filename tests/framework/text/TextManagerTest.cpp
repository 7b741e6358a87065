/*
 * Checks the text manager's styles, its measuring and its drawing. Styles are fetched by number
 * and changed through the returned pointer, and drawing calls take that pointer together with a
 * TBackDrop. Drawn results are judged by scanning the surface's bytes for ink, not by comparing
 * pictures, so the tests allow some play in the glyph shapes.
 */
#include "framework/text/TTextManager.h"

#include <gtest/gtest.h>

#include "framework/DrawFixtures.h"
#include "framework/TestApp.h"
#include "framework/drawing/TBackDrop.h"

namespace {

TEST(TextManager, BuiltInStyles) {
  TestApp app;
  // Defined before the manager exists, so the built-in styles can take their colours from these
  // names.
  app.Define({L"BLACK_TEXT=RGB(0,0,0)", L"WHITE_TEXT=RGB(255,255,255)", L"EDIT_TEXT=RGB(1,2,3)",
              L"EDIT_BACK=RGB(4,5,6)"});
  TTextManager manager;
  EXPECT_EQ(manager.StyleNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  struct Row {
    int number, points, weight;
    bool doubleFont;
  };
  for (const Row& r : {Row{13, 11, 800, true}, Row{14, 11, 400, false}, Row{6, 10, 400, false}, Row{7, 10, 400, false},
                       Row{1, 10, 400, true}, Row{2, 10, 800, true}, Row{3, 10, 400, true}, Row{4, 10, 800, true},
                       Row{5, 10, 400, true}, Row{11, 11, 400, true}, Row{12, 11, 400, true}, Row{8, 11, 400, true},
                       Row{9, 11, 400, true}, Row{10, 11, 400, true}}) {
    TTextStyle* s = manager.GetStyle(r.number);
    ASSERT_NE(s, nullptr) << r.number;
    EXPECT_EQ(s->m_iPointSize, r.points) << r.number;
    EXPECT_EQ(s->m_iWeight, r.weight) << r.number;
    // In the table above only styles 14, 6 and 7 lack the double-size font.
    EXPECT_EQ(s->GetDoubleFont() != nullptr, r.doubleFont) << r.number;
    EXPECT_TRUE(s->m_bTransparent);
    EXPECT_EQ(s->m_strFace, L"Arial");
  }
  EXPECT_EQ(manager.GetStyle(11)->m_crText, PALETTERGB(1, 2, 3));
  EXPECT_EQ(manager.GetStyle(11)->m_crBack, PALETTERGB(4, 5, 6));
  EXPECT_EQ(manager.GetStyle(13)->m_crText, PALETTERGB(0, 0, 0));
  EXPECT_EQ(manager.GetStyle(13)->m_crBack, PALETTERGB(0, 0, 0)) << "default back colour: BLACK_TEXT";
  EXPECT_EQ(manager.GetStyle(6)->m_crText, PALETTERGB(255, 255, 255));
  EXPECT_EQ(manager.GetStyle(15), nullptr);
}

TEST(TextManager, StyleFontsAndReplacement) {
  TTextStyle style(9, L"Arial", 400, true, true, false, false, true, 0);
  plat::LOGFONTW lf, big;
  style.GetFont()->GetLogFont(&lf);
  style.GetDoubleFont()->GetLogFont(&big);
  // The style was asked for 9 points, which would be 12 pixels; 13 is 10 * 96 / 72 = 13.3 rounded.
  // The double font follows from 20 points, 26.7 pixels, and so is 27 rather than twice 13.
  EXPECT_EQ(lf.lfHeight, -13) << "10 points at 96 dpi";
  EXPECT_EQ(big.lfHeight, -27) << "20 points";
  EXPECT_EQ(style.m_iCellHeight, 15);
  TTextManager manager;
  manager.AddStyle(new TTextStyle(12, L"Times New Roman", 400, false, false, false, false, false, 0), 20);
  TTextStyle* first = manager.GetStyle(20);
  // A number already in use gets the new style. The pointer fetched before isn't dereferenced
  // after this call.
  manager.AddStyle(new TTextStyle(14, L"Arial", 400, false, false, false, false, false, 0), 20);
  EXPECT_NE(manager.GetStyle(20), nullptr);
  EXPECT_EQ(manager.GetStyle(20)->m_iPointSize, 14);
  (void)first;
}

TEST(TextManager, MeasuresRoundUpToEven) {
  TTextManager manager;
  TTextStyle* s = manager.GetStyle(14);
  plat::CDC screen;
  screen.CreateCompatibleDC(nullptr);
  screen.SelectObject(s->GetFont());
  const SIZE raw = screen.GetTextExtent(L"Word");
  plat::TEXTMETRICW tm;
  screen.GetTextMetrics(&tm);
  screen.SelectStockObject(plat::SYSTEM_FONT);
  const SIZE measured = manager.MeasureTextSize(s, L"Word", 0);
  // Adding 1 and clearing the lowest bit leaves even sizes alone and lifts odd ones: 33 becomes
  // 34, 34 stays 34. The height is taken from tmHeight, not from the text's extent.
  EXPECT_EQ(measured.cx, (raw.cx + 1) & ~1);
  EXPECT_EQ(measured.cy, (tm.tmHeight + 1) & ~1);
  EXPECT_EQ(measured.cx % 2, 0);
  EXPECT_EQ(manager.MeasureTextByNumber(L"Word", 14).cx, measured.cx);
}

TEST(TextManager, AntiAliasGeometry) {
  const auto g = TTextManager::AntiAliasGeometry(SIZE{61, 21}, 10, 5, 110, plat::DT_CENTER);
  EXPECT_EQ(g.work.cx, 62);
  EXPECT_EQ(g.work.cy, 22);
  // The size 61 x 21 is first made even, then halved to 31 x 11 for the target. Centred in the 100
  // pixels from 10 to 110, it starts (100 - 31) / 2 = 34 in, the half dropped.
  EXPECT_EQ(g.target, (RECT{10 + 34, 5, 10 + 34 + 31, 5 + 11}));
  const auto left = TTextManager::AntiAliasGeometry(SIZE{40, 20}, 10, 5, 110, 0);
  EXPECT_EQ(left.target, (RECT{10, 5, 30, 15}));
}

// Rows (top-down) of a surface that hold a pixel other than the fill.
struct Ink {
  // Both are -1 when no row holds ink.
  int first, last;
};

// Rows are stored bottom-up: of 60 rows, the top one is read from stored row 59. Bytes are
// compared singly, so fillByte only suits a fill whose bytes are all equal, such as black. Padding
// at a row's end is not compared.
Ink InkRows(TBackDrop& s, int fillByte) {
  int first = -1, last = -1;
  for (int y = 0; y < s.m_iHeight; ++y) {
    const BYTE* row = s.GetBits() + static_cast<std::ptrdiff_t>(s.m_iHeight - 1 - y) * s.m_iRowBytes;
    for (int x = 0; x < s.m_iRowBytes; ++x)
      if (x < s.m_iWidth * s.m_iDepth / 8 && row[x] != fillByte) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  }
  return {first, last};
}

TEST(TextManager, DrawTextInRectVerticalCentreWinsOverBottom) {
  TTextManager manager;
  TTextStyle* s = manager.GetStyle(14);
  s->m_crText = PALETTERGB(255, 255, 255);
  TBackDrop centred(100, 60, 0x02000000);
  manager.DrawTextInRect(&centred, s, L"HHH", 0, 0, 100, 60, plat::DT_SINGLELINE | plat::DT_BOTTOM | plat::DT_VCENTER, nullptr);
  TBackDrop bottom(100, 60, 0x02000000);
  manager.DrawTextInRect(&bottom, s, L"HHH", 0, 0, 100, 60, plat::DT_SINGLELINE | plat::DT_BOTTOM, nullptr);
  const auto c = InkRows(centred, 0), b = InkRows(bottom, 0);
  ASSERT_GE(c.first, 0);
  ASSERT_GE(b.first, 0);
  // H has no descender, so its ink centres a little above the middle of the 60 rows.
  EXPECT_NEAR((c.first + c.last) / 2.0, 28, 4);
  EXPECT_GT(b.first, c.first + 10);
  TBackDrop empty(10, 10, 0x02000000);
  manager.DrawTextInRect(&empty, s, L"", 0, 0, 10, 10, 0, nullptr);
  EXPECT_EQ(InkRows(empty, 0).first, -1);
}

TEST(TextManager, AntiAliasedTextOnAnEightBitSurface) {
  TTextManager manager;
  drawtest::FakeFrames filter(1, 1);
  manager.InitializeFilter(&filter);
  TTextStyle* s = manager.GetStyle(1);
  s->m_crText = PALETTERGB(255, 255, 255);
  TBackDrop surface(80, 30, 0, 8);
  manager.DrawAntiAliasedText(&surface, s, L"Ab", 0, 0, 80, 30, 0);
  int white = 0, grey = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      const BYTE v = surface.GetBits()[(29 - y) * surface.m_iRowBytes + x];
      // The bytes are palette indices: 248 counts as full cover, other indices above 8 as edges.
      if (v == 248) ++white;
      else if (v > 8) ++grey;
    }
  EXPECT_GT(white, 5) << "full-cover pixels reach the whitest entry";
  EXPECT_GT(grey, 5) << "edges come out as in-between greys";
}

TEST(TextManager, UnderlinedTextDrawsALinePerLine) {
  TTextManager manager;
  TTextStyle* s = manager.GetStyle(14);
  s->m_crText = PALETTERGB(255, 255, 255);
  TBackDrop surface(60, 60, 0x02000000);
  // A width of 40 pixels leaves room for one word per line, so three words give three underlines.
  manager.DrawTextUnderlined(&surface, s, L"aaa bbb ccc", RECT{0, 0, 40, 60}, plat::DT_WORDBREAK, nullptr);
  // A full-width white run marks each underline row.
  int lines = 0;
  for (int y = 0; y < 60; ++y) {
    const BYTE* row = surface.GetBits() + static_cast<std::ptrdiff_t>(59 - y) * surface.m_iRowBytes;
    int run = 0;
    for (int x = 0; x < 10; ++x) run += row[x * 3] == 255 ? 1 : 0;
    // An underline is white through all of the first ten columns, while rows of letters have gaps
    // there.
    if (run == 10) ++lines;
  }
  EXPECT_EQ(lines, 3);
}

}  // namespace
