#include "framework/drawing/DrawingHelpers.h"

#include <gtest/gtest.h>

#include "framework/drawing/TBackDrop.h"

namespace {

TEST(DrawingHelpers, ScreenFontFromPoints) {
  plat::CFont font;
  CreateScreenFont(&font, 12, L"A face name longer than thirty-one characters", 700, TRUE);
  plat::LOGFONTW lf;
  ASSERT_GT(font.GetLogFont(&lf), 0);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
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
  TileBlit(&dest, RECT{0, 0, 7, 5}, &tile, RECT{0, 0, 3, 2});
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(dest.GetBits()[y * dest.m_iRowBytes + x], 10 * (y % 2) + x % 3 + 1) << x << "," << y;
  TBackDrop second(4, 2, 0, 8);
  TileBackDrop(&second, &tile, 1);
  EXPECT_EQ(second.GetBits()[0], 11) << "the tile starts at the source's row 1";
  EXPECT_EQ(second.GetBits()[second.m_iRowBytes + 3], 11);
}

}  // namespace
