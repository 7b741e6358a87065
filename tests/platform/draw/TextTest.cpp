/*
 * Checks fonts, text measuring, line breaking and drawing against an in-memory bitmap. The fixture
 * selects Arial at 13 pixels, which resolves to Liberation Sans with a line height of 15, and the
 * expected heights are multiples of that. Horizontal expectations are measured with Width on the
 * same device context, so they follow whichever font is selected at that moment. The 8-bit test
 * sets up its own bitmap and font and inspects raw table indices.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DrawTestSupport.h"
#include "platform/draw/FontFace.h"
#include "platform/draw/FontObject.h"
#include "platform/draw/TextApi.h"

namespace plat {
namespace {

using test::Dib;

// A negative height asks for the size of the characters themselves, a positive one for the whole
// line cell. The caller owns the handle and has to delete it once it is no longer selected.
HFONT MakeFont(const wchar_t* face, int height, LONG weight = FW_NORMAL, BYTE underline = 0) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

int Width(HDC dc, const wchar_t* s) {
  SIZE sz;
  GetTextExtentPoint32W(dc, s, static_cast<int>(std::wcslen(s)), &sz);
  return sz.cx;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_font = MakeFont(L"Arial", -13);
    m_old = SelectObject(m_dib.dc, m_font);
  }
  void TearDown() override {
    // The old font goes back first, so that the font is no longer in use by the context when it is
    // deleted.
    SelectObject(m_dib.dc, m_old);
    DeleteObject(m_font);
  }
  Dib m_dib{200, 100, 32, true};
  HFONT m_font = nullptr;
  HGDIOBJ m_old = nullptr;
};

TEST_F(TextTest, PlatformFacesMapToLiberation) {
  EXPECT_EQ(FontFace::SubstituteFaceName(L"Arial"), L"Liberation Sans");
  EXPECT_EQ(FontFace::SubstituteFaceName(L"MS Sans Serif"), L"Liberation Sans");
  EXPECT_EQ(FontFace::SubstituteFaceName(L"Times New Roman"), L"Liberation Serif");
  EXPECT_EQ(FontFace::SubstituteFaceName(L"IndexFont"), L"Liberation Sans");
  EXPECT_EQ(FontFace::SubstituteFaceName(L"TextFont"), L"Liberation Sans");
  HFONT grid = MakeFont(L"TextFont", 16, 700);
  EXPECT_NE(LookupGdiObjectAs<FontObject>(grid)->Face().FilePath().find("LiberationSans-Bold"), std::string::npos);
  DeleteObject(grid);
  auto* f = LookupGdiObjectAs<FontObject>(m_font);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->Face().FilePath().find("LiberationSans-Regular"), std::string::npos) << f->Face().FilePath();
  // Weight 800 has no file of its own here and is served by the bold face, as 700 is.
  HFONT bold = MakeFont(L"Times New Roman", -13, 800);
  EXPECT_NE(LookupGdiObjectAs<FontObject>(bold)->Face().FilePath().find("LiberationSerif-Bold"), std::string::npos);
  DeleteObject(bold);
}

TEST_F(TextTest, MetricsOfLiberationSansAt13Pixels) {
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(m_dib.dc, &tm));
  EXPECT_EQ(tm.tmAscent, 12);
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmHeight, 15);
  // The line height of 15 less the character height of 13 leaves 2.
  EXPECT_EQ(tm.tmInternalLeading, 2);
  int widths[3];
  // The range includes both ends, so i to k fills three widths. Their sum equals the measured text
  // only if no kerning is applied between the letters.
  ASSERT_TRUE(GetCharWidthW(m_dib.dc, 'i', 'k', widths));
  EXPECT_GT(widths[0], 0);
  EXPECT_EQ(Width(m_dib.dc, L"ijk"), widths[0] + widths[1] + widths[2]);
  SetTextCharacterExtra(m_dib.dc, 2);
  EXPECT_EQ(Width(m_dib.dc, L"ijk"), widths[0] + widths[1] + widths[2] + 6) << "extra after every character";
  SetTextCharacterExtra(m_dib.dc, 0);
}

TEST_F(TextTest, CalcRectSizes) {
  RECT r{10, 20, 10, 20};
  // DT_CALCRECT draws nothing: it moves the right and bottom edges to fit the text and returns the
  // height, so the bottom becomes 20 + 15 = 35.
  EXPECT_EQ(DrawTextW(m_dib.dc, L"Hello world", -1, &r, DT_CALCRECT | DT_SINGLELINE), 15);
  EXPECT_EQ(r, (RECT{10, 20, 10 + Width(m_dib.dc, L"Hello world"), 35}));
  // Without word breaks only line feeds break.
  r = RECT{0, 0, 0, 0};
  DrawTextW(m_dib.dc, L"one\r\nthree three", -1, &r, DT_CALCRECT);
  // The carriage return and line feed make one break, giving two lines of 15, and the right edge
  // follows the wider line.
  EXPECT_EQ(r.bottom, 30);
  EXPECT_EQ(r.right, Width(m_dib.dc, L"three three"));
}

TEST_F(TextTest, WordBreakRules) {
  // The exact width of two words: at this width they still share a line, and one pixel less has to
  // part them.
  const int wide = Width(m_dib.dc, L"alpha beta");
  struct Case {
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {L"alpha beta gamma", wide, {L"alpha beta", L"gamma"}},
      {L"alpha beta gamma", wide - 1, {L"alpha", L"beta", L"gamma"}},
      {L"alpha   beta", Width(m_dib.dc, L"alpha"), {L"alpha", L"beta"}},  // blanks at a break are dropped
      {L"extraordinarily long", 10, {L"extraordinarily", L"long"}},      // a long word keeps its own line
      {L"a\nb c", 1000, {L"a", L"b c"}},
      {L"a\n\nb", 1000, {L"a", L"", L"b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakTextLines(m_dib.dc, c.text, c.width, DT_WORDBREAK), c.lines) << c.text;
    RECT r{0, 0, c.width, 0};
    // Measuring must agree with the line breaker, and an empty line counts in full: the last case
    // has three lines and so a height of 45.
    EXPECT_EQ(DrawTextW(m_dib.dc, c.text, -1, &r, DT_CALCRECT | DT_WORDBREAK), 15 * static_cast<int>(c.lines.size()));
  }
}

TEST_F(TextTest, DrawingAlignsAndClips) {
  SetBkMode(m_dib.dc, TRANSPARENT);
  SetTextColor(m_dib.dc, RGB(255, 255, 255));
  RECT r{0, 0, 200, 100};
  DrawTextW(m_dib.dc, L"IIII", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  Surface& s = m_dib.surface();
  int minX = 999, maxY = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (s.ColorAt(x, y) == RGB(255, 255, 255)) {
        minX = std::min(minX, x);
        maxY = std::max(maxY, y);
      }
  EXPECT_GE(minX, 200 - Width(m_dib.dc, L"IIII"));
  EXPECT_LT(maxY, 100);
  EXPECT_GE(maxY, 100 - 3 - 2) << "the baseline sits a descent above the bottom";
  // Opaque drawing fills the line's cell with the background colour.
  SetBkMode(m_dib.dc, OPAQUE);
  SetBkColor(m_dib.dc, RGB(0, 0, 200));
  RECT top{0, 0, 200, 15};
  DrawTextW(m_dib.dc, L"x", -1, &top, DT_NOPREFIX);
  EXPECT_EQ(s.ColorAt(0, 0), RGB(0, 0, 200));
  // Just right of the text the bitmap is still black, so the fill covers the text's cell and not
  // the whole rectangle passed in.
  EXPECT_EQ(s.ColorAt(Width(m_dib.dc, L"x") + 1, 0), RGB(0, 0, 0));
}

TEST(TextOn8Bit, GlyphsAreTableIndicesWithoutSmoothing) {
  Dib d(60, 20, 8, false, test::TestColors());
  HFONT f = MakeFont(L"Arial", -16);
  HGDIOBJ old = SelectObject(d.dc, f);
  SetBkMode(d.dc, TRANSPARENT);
  SetTextColor(d.dc, PALETTERGB(255, 0, 0));
  TextOutW(d.dc, 2, 2, L"Wg", 2);
  int red = 0, other = 0;
  // The raw bytes can be scanned without skipping padding, since a row of 60 one-byte pixels is
  // already a multiple of four.
  for (std::size_t i = 0; i < d.surface().ImageSize(); ++i) {
    if (d.bits[i] == 1) ++red;
    else if (d.bits[i] != 0) ++other;
  }
  // The lower bound keeps the test from passing when nothing was drawn at all.
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0) << "no in-between shades";
  SelectObject(d.dc, old);
  DeleteObject(f);
}

}  // namespace
}  // namespace plat
