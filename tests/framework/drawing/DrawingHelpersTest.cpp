/*
 * Exercises the helpers for fonts, colour-key masks and tiling by making small objects, calling
 * the helper and reading the result back from a font record, a DC or the raw bits. The tiling
 * tests give each tile pixel its own value, so a wrong offset shows up as a wrong number. Rows are
 * addressed through m_iRowBytes in stored order.
 */
#include "framework/drawing/DrawingHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/drawing/TBackDrop.h"

namespace {

TEST(DrawingHelpers, ScreenFontFromPoints) {
  plat::CFont font;
  CreateScreenFont(&font, 12, L"A face name longer than thirty-one characters", 700, TRUE);
  plat::LOGFONTW lf;
  ASSERT_GT(font.GetLogFont(&lf), 0);
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels; the negative sign asks for character height
  // rather than cell height.
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  // lfFaceName has 32 places including the terminating zero, so the longer name is cut to 31
  // characters.
  EXPECT_EQ(std::wstring(lf.lfFaceName).size(), 31u);
}

TEST(DrawingHelpers, MaskBitmapByColourOrByPixel) {
  plat::CDC dc;
  dc.CreateCompatibleDC(nullptr);
  plat::CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(nullptr, 3, 1);  // the screen's depth (a memory DC would give monochrome)
  const int saved = dc.SaveDC();
  dc.SelectObject(&bitmap);
  dc.SetPixel(0, 0, RGB(255, 0, 255));
  dc.SetPixel(1, 0, RGB(10, 20, 30));
  dc.SetPixel(2, 0, RGB(255, 0, 255));
  // Deselects the bitmap before CreateMaskBitmap gets it, since GDI lets a bitmap be selected into
  // one DC at a time.
  dc.RestoreDC(saved);
  plat::CBitmap mask;
  CreateMaskBitmap(&bitmap, &mask, 0, 2, 0);  // colour 0: take the pixel at (2, 0)
  dc.SelectObject(&mask);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 0));
  dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0)) << "key pixels become black";
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(10, 20, 30));
  dc.RestoreDC(saved);
}

TEST(DrawingHelpers, TileBlitNarrowsTheLastColumnAndRow) {
  TBackDrop tile(3, 2, 0, 8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.GetBits()[y * tile.m_iRowBytes + x] = static_cast<BYTE>(10 * y + x + 1);
  TBackDrop dest(7, 5, 0, 8);
  // 7 columns split into 3 + 3 + 1 and 5 rows into 2 + 2 + 1, so the last tile in each direction
  // is cut.
  TileBlit(&dest, RECT{0, 0, 7, 5}, &tile, RECT{0, 0, 3, 2});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(dest.GetBits()[y * dest.m_iRowBytes + x], 10 * (y % 2) + x % 3 + 1) << x << "," << y;
  TBackDrop second(4, 2, 0, 8);
  // From row 1 on only one tile row is left, and it repeats: the destination's second row shows 11
  // again, not the 1 of tile row 0.
  TileBackDrop(&second, &tile, 1);
  EXPECT_EQ(second.GetBits()[0], 11) << "the tile starts at the source's row 1";
  EXPECT_EQ(second.GetBits()[second.m_iRowBytes + 3], 11);
}

// The screens tile a small 8-bit picture (a bevel box's 8 x 8 centre) over large parts of a
// true-colour surface: every pixel of the area shows the tile's pixel at its offset modulo the
// tile's size, and nothing outside the area or the surface's clip rectangle changes.
TEST(DrawingHelpers, TileBlitOfAnEightBitTileOnTrueColour) {
  TBackDrop tile(3, 2, 0, 8);
  std::vector<plat::PALETTEENTRY> colors(256, plat::PALETTEENTRY{0, 0, 0, 0});
  for (int i = 1; i <= 6; ++i)
    colors[static_cast<std::size_t>(i)] = plat::PALETTEENTRY{BYTE(40 * i), BYTE(7 * i), BYTE(250 - i), 0};
  tile.SetColorTable(colors.data());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) tile.GetBits()[y * tile.m_iRowBytes + x] = static_cast<BYTE>(3 * y + x + 1);
  struct Case {
    const char* name;
    RECT clip;  // surface rows, as the area
  };
  for (const Case& c : {Case{"whole surface", RECT{0, 0, 40, 21}}, Case{"clipped", RECT{5, 3, 31, 17}}}) {
    TBackDrop dest(40, 21, PALETTERGB(1, 2, 3));
    ASSERT_EQ(dest.m_iDepth, 24);
    dest.SetClipRect(&c.clip);
    const RECT area{2, 1, 37, 20};
    TileBlit(&dest, area, &tile, RECT{0, 0, 3, 2});
    const BYTE* bits = dest.GetBits();
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 40; ++x) {
        const BYTE* p = bits + y * dest.m_iRowBytes + x * 3;
        const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom && x >= c.clip.left &&
                            x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
        // At (6, 4) this gives 3 * (3 % 2) + 4 % 3 + 1 = 5. Above or left of the area the
        // remainders can be negative, as with -4 at (0, 0), so the index is used only when inside
        // is true.
        const int index = 3 * ((y - area.top) % 2) + (x - area.left) % 3 + 1;
        const plat::PALETTEENTRY want =
            inside ? colors[static_cast<std::size_t>(index)] : plat::PALETTEENTRY{1, 2, 3, 0};
        ASSERT_EQ(p[2], want.peRed) << c.name << " " << x << "," << y;
        ASSERT_EQ(p[1], want.peGreen) << c.name << " " << x << "," << y;
        ASSERT_EQ(p[0], want.peBlue) << c.name << " " << x << "," << y;
      }
  }
}

}  // namespace
