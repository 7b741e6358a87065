/*
 * Checks off-screen surfaces and frame images by filling or copying pixels and reading back the
 * bytes or the drawn result. Row 0 is the bottom line on screen, and a 24-bit pixel is stored as
 * blue, green, red. Pixels come from another surface through Blit or from a frame image through
 * BlitFrame, with TBlitOptions choosing plain or keyed copying and mirroring. Some state reaches
 * beyond one surface: the text manager that resolves plain fill numbers, and the static palette
 * mode and colour table, so the order in which a test sets these matters.
 */
#include "framework/drawing/TBackDrop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/DrawFixtures.h"
#include "framework/drawing/TFrameImage.h"
#include "framework/text/TTextManager.h"

namespace {

TEST(BackDrop, RowBytesPaddingAndFill) {
  TBackDrop s(3, 2, 0x02FFFFFF);
  // Rows are padded to a multiple of four bytes: 3 pixels * 3 bytes = 9 becomes 12, and five 8-bit
  // pixels become 8. The fill leaves the padding at 0.
  EXPECT_EQ(s.m_iRowBytes, 12);
  const BYTE* bits = s.GetBits();
  ASSERT_NE(bits, nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bits[i], 255) << i;
  for (int i = 9; i < 12; ++i) EXPECT_EQ(bits[i], 0) << "padding " << i;
  // A zero size is raised to 1 x 1, so there is still a bitmap behind the surface.
  TBackDrop zero(0, 0, 0x02000000);
  EXPECT_EQ(zero.m_iWidth, 1);
  EXPECT_EQ(zero.m_iHeight, 1);
  TBackDrop eight(5, 1, 7, 8);
  EXPECT_EQ(eight.m_iRowBytes, 8);
  EXPECT_EQ(eight.GetBits()[0], 7);
}

TEST(BackDrop, PlainFillIsAPaletteIndexOfTheTextManager) {
  TTextManager manager;
  drawtest::FakeFrames filter(1, 1);
  // The manager needs its palette before the surface is made, because a fill without the 0x02 high
  // byte is looked up there during construction.
  manager.InitializeFilter(&filter);
  TBackDrop s(1, 1, 5);
  EXPECT_EQ(s.GetBits()[0], 0);
  EXPECT_EQ(s.GetBits()[2], 255) << "entry 5 is red: blue, green, red bytes";
}

TEST(BackDrop, RowZeroIsTheBottomLineOnScreen) {
  TBackDrop s(2, 2, 0x02000000);
  s.HLine(0, 2, 0, RGB(255, 0, 0));
  HDC screen = plat::CreateCompatibleDC(nullptr);
  plat::CDC memory;
  memory.Attach(screen);
  memory.SelectObject(s.GetBitmap(&memory));
  EXPECT_EQ(memory.GetPixel(0, 1), RGB(255, 0, 0));
  EXPECT_EQ(memory.GetPixel(0, 0), RGB(0, 0, 0));
  memory.SelectStockObject(plat::SYSTEM_FONT);
  // Detach hands the handle back, so the wrapper does not delete the context a second time.
  plat::DeleteDC(memory.Detach());
}

// A 20 x 20 8-bit frame whose pixel (x, y) holds x + 20 * (y % 10) + 1 (never the key 0).
struct Frame20 {
  drawtest::FakeFrames frames{20, 20};
  TFrameImage image;
  Frame20() {
    // The values run from 1 to 19 + 20 * 9 + 1 = 200, so they fit in a byte.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) frames.m_bits[static_cast<std::size_t>(y * 20 + x)] = static_cast<BYTE>(x + 20 * (y % 10) + 1);
    image.SetHeader(frames.GetFrameHeader(0), frames.GetFrameBits(0), 0);
  }
  BYTE At(int x, int y) const { return frames.m_bits[static_cast<std::size_t>(y * 20 + x)]; }
};

TEST(BackDrop, ClippedAndMirroredFrameBlits) {
  Frame20 f;
  const RECT all{0, 0, 20, 20};
  struct Case {
    int mirror;
    int srcLeft;  // source column shown at destination column 0
    int step;
  };
  // Placing the frame at -5 cuts off five columns. Plain copying therefore starts at source column
  // 5; mirrored, column 0 shows 19 - 5 = 14 and the source column falls by one per pixel. Rows are
  // not mirrored, so both cases start at source row 5.
  for (const Case& c : {Case{0, 5, 1}, Case{1, 14, -1}}) {
    TBackDrop dst(20, 20, 0, 8);
    TBlitOptions o;
    o.m_iMode = 0;
    o.m_iMirror = c.mirror;
    ASSERT_TRUE(dst.BlitFrame(-5, -5, &f.image, &all, &o));
    const BYTE* bits = dst.GetBits();
    // Window (5, 5, 20, 20), or mirrored (0, 5, 15, 20) walked backwards.
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x)
        ASSERT_EQ(bits[y * dst.m_iRowBytes + x], f.At(c.srcLeft + c.step * x, 5 + y)) << c.mirror << " " << x << "," << y;
    EXPECT_EQ(bits[15], 0) << "outside the copied window";
    EXPECT_EQ(bits[15 * dst.m_iRowBytes], 0);
  }
}

// A source rectangle larger than its source copies only what the source holds, at both depths
// and from surfaces and frames alike; negative source edges move the destination with them.
TEST(BackDrop, BlitsCopyOnlyWhatTheSourceHolds) {
  struct Case {
    RECT src;
    int x, y;
    int firstColumn, firstRow;  // where the source's (0, 0) lands
  };
  // In the third case the source rectangle starts at (-4, -2) and is placed at (0, 0), so the
  // source's own first pixel lands at (4, 2).
  for (const Case& c : {Case{{0, 0, 40, 8}, 0, 0, 0, 0}, Case{{0, 0, 40, 40}, 3, 2, 3, 2},
                        Case{{-4, -2, 30, 30}, 0, 0, 4, 2}}) {
    for (int depth : {8, 24}) {
      // All three colour bytes of the 24-bit fills are equal, so checking the first byte of each
      // pixel is enough at both depths.
      TBackDrop source(8, 8, depth == 8 ? 9 : 0x02090909u, depth);
      TBackDrop dst(64, 16, depth == 8 ? 1 : 0x02010101u, depth);
      TBlitOptions o;
      o.m_iMode = 0;
      ASSERT_TRUE(dst.Blit(c.x, c.y, &source, &c.src, &o));
      const int bpp = depth / 8;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
          const bool inside = x >= c.firstColumn && x < c.firstColumn + 8 && y >= c.firstRow && y < c.firstRow + 8;
          ASSERT_EQ(dst.GetBits()[y * dst.m_iRowBytes + x * bpp], inside ? 9 : 1)
              << depth << "-bit, " << x << "," << y << " from " << c.src.left << "," << c.src.top;
        }
      }
    }
    drawtest::FakeFrames frames(8, 8);
    std::fill(frames.m_bits.begin(), frames.m_bits.end(), BYTE{9});
    TFrameImage image;
    image.SetHeader(frames.GetFrameHeader(0), frames.GetFrameBits(0), 0);
    TBackDrop dst(64, 16, 1, 8);
    TBlitOptions o;
    o.m_iMode = 0;
    ASSERT_TRUE(dst.BlitFrame(c.x, c.y, &image, &c.src, &o));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside = x >= c.firstColumn && x < c.firstColumn + 8 && y >= c.firstRow && y < c.firstRow + 8;
        ASSERT_EQ(dst.GetBits()[y * dst.m_iRowBytes + x], inside ? 9 : 1) << "frame " << x << "," << y;
      }
  }
}

TEST(BackDrop, MaskedBlitKeepsKeyPixelsAndClipRectLimits) {
  Frame20 f;
  // Frame20 has already handed these bits to the image; the change still takes effect because the
  // image reads them in place.
  f.frames.m_bits[0] = 0;  // the key
  TBackDrop dst(20, 20, 99, 8);
  const BYTE key8[8] = {};
  TBlitOptions o;
  o.m_pKey = key8;
  const RECT src{0, 0, 4, 1};
  // The source is four pixels wide and the clip rectangle three, so column 3 must keep its 99.
  const RECT clip{0, 0, 3, 20};
  dst.SetClipRect(&clip);
  dst.BlitFrame(0, 0, &f.image, &src, &o);
  EXPECT_EQ(dst.GetBits()[0], 99);
  EXPECT_EQ(dst.GetBits()[1], f.At(1, 0));
  EXPECT_EQ(dst.GetBits()[3], 99) << "beyond the clip rectangle";
}

TEST(BackDrop, GdiPathPlacesRowsLikeTheBlitters) {
  // 24-bit surfaces go through device contexts; rows still count from the bottom.
  TBackDrop src(2, 2, 0x02000000);
  src.HLine(0, 2, 0, RGB(0, 0, 255));
  TBackDrop dst(4, 4, 0x02000000);
  TBlitOptions o;
  o.m_iMode = 0;
  const RECT r{0, 0, 2, 1};
  ASSERT_TRUE(dst.Blit(1, 2, &src, &r, &o));
  const BYTE* row2 = dst.GetBits() + 2 * dst.m_iRowBytes;
  // Pixel 1 begins at byte 3, and blue is stored first.
  EXPECT_EQ(row2[3], 255) << "blue byte of pixel (1, row 2)";
  EXPECT_EQ(dst.GetBits()[3], 0);
}

TEST(BackDrop, LoadedSurfaceAndColourTables) {
  drawtest::FakeFrames frames(8, 4);
  TBackDrop loaded(&frames);
  EXPECT_EQ(loaded.m_iBorrowed, 1);
  EXPECT_EQ(loaded.m_iWidth, 8);
  // A loaded surface points into the frame data instead of copying it, so the frames must outlive
  // it.
  EXPECT_EQ(loaded.GetBits(), frames.m_bits.data());
  TBackDrop target(2, 2, 0x02000000, 8);
  TBackDrop::SetPaletteMode(true);
  const plat::RGBQUAD before = target.GetBitmapInfo()->bmiColors[5];
  target.SetColorTableFrom(&loaded);
  EXPECT_EQ(target.GetBitmapInfo()->bmiColors[5], before) << "palette mode changes nothing";
  // The mode is static and applies to every surface. It must be off again here, or the next call
  // would leave the table unchanged.
  TBackDrop::SetPaletteMode(false);
  target.SetColorTableFrom(&loaded);
  EXPECT_EQ(target.GetBitmapInfo()->bmiColors[5], (plat::RGBQUAD{0, 0, 255, 0}));
  EXPECT_EQ(TBackDrop::GetSharedColorTable()[5], (plat::RGBQUAD{0, 0, 255, 0}));
  // A load that reports an error leaves a surface without bits, so callers have to check GetBits.
  frames.m_error = 3;
  TBackDrop failed(&frames);
  EXPECT_EQ(failed.GetBits(), nullptr);
}

}  // namespace

namespace {

TEST(BackDrop, DrawStretchesWithRowZeroAtTheBottom) {
  TBackDrop s(2, 2, 0x02000000);
  s.HLine(0, 2, 0, RGB(0, 255, 0));
  plat::Surface screen(4, 4, 32, true);
  HDC hdc = plat::CreateSurfaceDC(&screen, POINT{0, 0}, nullptr);
  plat::CDC dc;
  dc.Attach(hdc);
  s.Draw(&dc, 0, 0, 4, 4, 0, 0, 2, 2);
  EXPECT_EQ(screen.ColorAt(0, 3), RGB(0, 255, 0));
  EXPECT_EQ(screen.ColorAt(3, 2), RGB(0, 255, 0));
  EXPECT_EQ(screen.ColorAt(0, 0), RGB(0, 0, 0));
  plat::DeleteDC(dc.Detach());
}

TEST(BackDrop, MaskedBlitThroughDeviceContexts) {
  // A 24-bit source whose key colour is the pixel at (0, 0) of its bitmap.
  TBackDrop src(2, 1, 0x020000FF);  // red
  src.HLine(1, 2, 0, RGB(0, 0, 255));  // pixel 1 blue
  TBackDrop dst(2, 1, 0x0200FF00);  // green
  TBlitOptions o;
  // No key is passed in, so keyed mode takes the key colour from the source bitmap itself, here
  // red.
  o.m_iMode = 1;
  const RECT r{0, 0, 2, 1};
  ASSERT_TRUE(dst.Blit(0, 0, &src, &r, &o));
  const BYTE* px = dst.GetBits();
  EXPECT_EQ(px[1], 255) << "the key pixel shows the destination (green)";
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(px[3], 255) << "blue comes through";
}

// A keyed 8-bit frame on a 24-bit surface: the key index leaves the surface as it was, every
// other index shows its colour from the frame's own table, mirrored when asked.
TEST(BackDrop, KeyedFrameOntoA24BitSurfaceTakesTheFramesColours) {
  drawtest::FakeFrames frames(3, 1);
  // The frame is three pixels wide; the fourth byte only pads the row, which is why the image's
  // row size is set to 4 below.
  frames.m_bits = {5, 7, 9, 0};
  // The colour table starts right after the 40-byte bitmap header.
  auto* table = reinterpret_cast<plat::RGBQUAD*>(frames.m_header.data() + 40);
  table[7] = plat::RGBQUAD{0x30, 0x20, 0x10, 0};  // blue, green, red
  table[9] = plat::RGBQUAD{0x03, 0x02, 0x01, 0};
  TFrameImage image;
  image.SetHeader(frames.GetFrameHeader(0), frames.GetFrameBits(0), 5);
  image.m_iRowBytes = 4;
  // The key index is repeated through all eight bytes that m_pKey points to.
  const BYTE key[8] = {5, 5, 5, 5, 5, 5, 5, 5};
  const RECT all{0, 0, 3, 1};
  const struct {
    int mirror;
    COLORREF expected[3];
  } cases[] = {
      {TBlitOptions::kMirrorNone, {RGB(0, 0xFF, 0), RGB(0x10, 0x20, 0x30), RGB(0x01, 0x02, 0x03)}},
      {TBlitOptions::kMirrorHorizontal, {RGB(0x01, 0x02, 0x03), RGB(0x10, 0x20, 0x30), RGB(0, 0xFF, 0)}},
  };
  for (const auto& c : cases) {
    TBackDrop surface(3, 1, 0x0200FF00, 24);  // green
    TBlitOptions o;
    o.m_pKey = key;
    o.m_iMirror = c.mirror;
    ASSERT_TRUE(surface.BlitFrame(0, 0, &image, &all, &o));
    const BYTE* px = surface.GetBits();
    // Bytes are stored blue first, so they are read in reverse to build the RGB value.
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(RGB(px[3 * x + 2], px[3 * x + 1], px[3 * x]), c.expected[x]) << "mirror " << c.mirror << " x " << x;
  }
}

TEST(FrameImage, BitmapAndMaskOnDemand) {
  drawtest::FakeFrames frames(4, 1);
  frames.m_bits = {5, 7, 5, 8};
  TFrameImage image;
  // The key is given here as a colour. Index 5 is red in the fake frames' table, so pixels 0 and 2
  // are the keyed ones and come out white in the mask.
  image.SetHeader(frames.GetFrameHeader(0), frames.GetFrameBits(0), RGB(255, 0, 0));
  plat::CDC dc;
  dc.CreateCompatibleDC(nullptr);
  plat::CBitmap* mask = image.GetMaskBitmap(&dc);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(image.GetBitmap(&dc), image.GetBitmap(&dc)) << "made once";
  const int saved = dc.SaveDC();
  dc.SelectObject(mask);
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255)) << "the red key";
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 0));
  // Restoring takes the mask out of the context before the image gets a new header, since a GDI
  // bitmap should not be replaced or deleted while it is selected.
  dc.RestoreDC(saved);
  image.SetHeader(frames.GetFrameHeader(0), frames.GetFrameBits(0), 0);
  EXPECT_NE(image.GetBitmap(&dc), nullptr);
}

}  // namespace
