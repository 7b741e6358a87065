/*
 * Draws whole scenes of tiles and text into a TBackDrop and compares the pixels with stored
 * pictures by name. Each test sets colours on styles fetched from its own manager, draws, and
 * passes the surface through ViewOf, which describes the same size, depth and row length to the
 * comparison.
 */
#include <gtest/gtest.h>

#include "framework/DrawFixtures.h"
#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/TBackDrop.h"
#include "framework/text/TTextManager.h"
#include "platform/draw/GoldenImage.h"

namespace {

// The surface's pixels as a surface view (bottom-up, as stored).
plat::Surface ViewOf(TBackDrop& b) {
  plat::Surface view(b.m_iWidth, b.m_iHeight, b.m_iDepth, false, b.GetBits(), b.m_iRowBytes);
  // At depth 8 the bytes are palette indices, so the view needs the surface's 256 colours to stand
  // for a picture.
  if (b.m_iDepth == 8) view.SetColorTable(b.GetBitmapInfo()->bmiColors, 256);
  return view;
}

TEST(GoldenComposition, TiledBackdropWithTwoTextStyles) {
  TTextManager manager;
  // A 10 x 10 tile: a light square with a darker corner.
  TBackDrop tile(10, 10, 0x02E0D0B0);
  tile.FillRect(0, 0, 4, 4, RGB(150, 120, 90));
  TBackDrop screen(96, 48, 0x02000000);
  // 96 x 48 isn't a multiple of 10 x 10, so the scene also holds tiles cut to 6 columns and 8
  // rows.
  TileBackDrop(&screen, &tile, 0);
  TTextStyle* heading = manager.GetStyle(13);
  heading->m_crText = PALETTERGB(20, 20, 120);
  TTextStyle* body = manager.GetStyle(14);
  body->m_crText = PALETTERGB(120, 20, 20);
  manager.DrawTextInRect(&screen, heading, L"Title", 0, 2, 96, 20, plat::DT_CENTER, nullptr);
  manager.DrawTextInRect(&screen, body, L"two words", 0, 24, 96, 46, plat::DT_CENTER | plat::DT_WORDBREAK, nullptr);
  EXPECT_TRUE(plat::test::MatchesGolden(ViewOf(screen), "backdrop-two-styles"));
}

TEST(GoldenComposition, AntiAliasedTextOnEightBits) {
  TTextManager manager;
  drawtest::FakeFrames filter(1, 1);
  manager.InitializeFilter(&filter);
  TBackDrop screen(64, 24, 40, 8);
  const auto colors = drawtest::FilterPalette();
  screen.SetColorTable(colors.data());
  TTextStyle* style = manager.GetStyle(1);
  style->m_crText = PALETTERGB(255, 255, 255);
  manager.DrawAntiAliasedText(&screen, style, L"Sol", 0, 2, 64, 22, plat::DT_CENTER);
  EXPECT_TRUE(plat::test::MatchesGolden(ViewOf(screen), "antialiased-8bit"));
}

}  // namespace
