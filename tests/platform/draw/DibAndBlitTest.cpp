/*
 * Tests the drawing layer by drawing through device contexts and reading pixels back, either with
 * GetPixel or straight from the bitmap's memory. Most tests build small DIB sections with the Dib
 * helper, which selects its bitmap into a memory DC and undoes that in its destructor. Coordinates
 * count from the top whichever way the rows are stored, while raw bytes follow the storage order.
 * Brushes, pens and palettes a test creates are selected out of the DC before they are deleted.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DrawTestSupport.h"
#include "platform/draw/PixelBlit.h"

namespace plat {
namespace {

using test::Dib;

TEST(DibSection, RowStrideAndOrder) {
  struct Case {
    int width, bpp, stride;
  };
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, or 9 bytes, padded to
  // 12. With 1 bit per pixel, 33 pixels just spill into a second word and take 8 bytes.
  for (const Case& c : {Case{3, 24, 12}, Case{1, 8, 4}, Case{5, 8, 8}, Case{9, 1, 4}, Case{33, 1, 8}, Case{3, 32, 12}}) {
    Dib d(c.width, 2, c.bpp, false);
    EXPECT_EQ(d.surface().Stride(), c.stride) << c.width << "x" << c.bpp;
  }
  // Bottom-up: the first row in memory is the bottom line.
  Dib up(2, 2, 24, false);
  // In a picture two lines high, y = 1 is the bottom line and so the first row in memory. Bytes
  // lie in the order blue, green, red, hence 30, 20, 10.
  SetPixel(up.dc, 0, 1, RGB(10, 20, 30));
  EXPECT_EQ(up.bits[0], 30);
  EXPECT_EQ(up.bits[1], 20);
  EXPECT_EQ(up.bits[2], 10);
  Dib down(2, 2, 24, true);
  SetPixel(down.dc, 0, 0, RGB(10, 20, 30));
  EXPECT_EQ(down.bits[0], 30);
  EXPECT_EQ(GetPixel(down.dc, 0, 0), RGB(10, 20, 30));
}

TEST(DibSection, IndexedPixelsTakeNearestEntry) {
  Dib d(4, 4, 8, true, test::TestColors());
  SetPixel(d.dc, 1, 1, RGB(250, 3, 3));
  EXPECT_EQ(d.bits[d.surface().Stride() + 1], 1);
  SetPixel(d.dc, 2, 1, PALETTERGB(0, 250, 0));
  EXPECT_EQ(d.bits[d.surface().Stride() + 2], 2) << "palette-relative colours take the nearest entry";
  SetPixel(d.dc, 3, 1, RGB(100, 100, 100));
  EXPECT_EQ(d.bits[d.surface().Stride() + 3], 100);
  // Reading back gives the palette entry's colour, not the 250, 3, 3 that was asked for.
  EXPECT_EQ(GetPixel(d.dc, 1, 1), RGB(255, 0, 0));
}

TEST(BitBlt, ConvertsBetweenDepthsAndHonoursOrigins) {
  Dib src(4, 4, 8, false, test::TestColors());
  Dib dst(4, 4, 32, true);
  // The source is stored bottom-up and the destination top-down, so opposite corners show whether
  // the copy turns the picture over.
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 3, 3, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dst.dc, 3, 3), RGB(0, 0, 255));
  // Clipped at the destination's edges.
  ASSERT_TRUE(BitBlt(dst.dc, -3, -3, 4, 4, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 255));
}

TEST(BitBlt, RasterOperations) {
  Dib src(1, 1, 32, true);
  Dib dst(1, 1, 32, true);
  struct Case {
    DWORD rop;
    COLORREF src, dst, expected;
  };
  for (const Case& c : {Case{SRCCOPY, RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)},
                        Case{SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x00), RGB(0x30, 0x0C, 0x00)},
                        Case{SRCPAINT, RGB(0xF0, 0x00, 0x01), RGB(0x0F, 0x00, 0x02), RGB(0xFF, 0x00, 0x03)},
                        Case{BLACKNESS, RGB(1, 1, 1), RGB(200, 200, 200), RGB(0, 0, 0)}}) {
    // Both pixels are set anew for each case because the previous operation has overwritten the
    // destination. For SRCAND, F0 & 3C = 30, 0F & 3C = 0C and FF & 00 = 00.
    SetPixel(src.dc, 0, 0, c.src);
    SetPixel(dst.dc, 0, 0, c.dst);
    BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop);
    EXPECT_EQ(GetPixel(dst.dc, 0, 0), c.expected) << std::hex << c.rop;
  }
}

TEST(BitBlt, MonochromeMaskByColourKeyAndPatternRop) {
  // Colour to mono: the source's background colour becomes white (1), all else black.
  Dib pic(3, 1, 32, true);
  SetPixel(pic.dc, 0, 0, RGB(255, 0, 255));
  SetPixel(pic.dc, 1, 0, RGB(10, 10, 10));
  SetPixel(pic.dc, 2, 0, RGB(255, 0, 255));
  HDC maskDc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(3, 1, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  // The background colour of the source DC is the key, so it must be set before the copy into the
  // one-bit bitmap.
  SetBkColor(pic.dc, RGB(255, 0, 255));
  BitBlt(maskDc, 0, 0, 3, 1, pic.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(maskDc, 1, 0), RGB(0, 0, 0));
  // 0xB8074A: where the mask is white keep the destination, elsewhere paint the brush.
  Dib dst(3, 1, 32, true);
  HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  for (int x = 0; x < 3; ++x) SetPixel(dst.dc, x, 0, RGB(1, 2, 3));
  HGDIOBJ oldBrush = SelectObject(dst.dc, brush);
  // Copying from one bit to colour turns 0 into the text colour and 1 into the background colour.
  // Black and white give all-zero and all-one operands, so the raster operation selects whole
  // pixels and does not mix bits.
  SetTextColor(dst.dc, RGB(0, 0, 0));
  SetBkColor(dst.dc, RGB(255, 255, 255));
  // In the code's B8 byte, the bits for source 1 repeat the destination and those for source 0
  // repeat the pattern. Pixel 0 therefore keeps 1, 2, 3 and pixel 1 gets the brush.
  BitBlt(dst.dc, 0, 0, 3, 1, maskDc, 0, 0, 0x00B8074A);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(0, 128, 0));
  SelectObject(dst.dc, oldBrush);
  DeleteObject(brush);
  SelectObject(maskDc, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(StretchBlt, HalftoneAveragesAndNegativeWidthMirrors) {
  Dib src(4, 1, 32, true);
  for (int x = 0; x < 4; ++x) SetPixel(src.dc, x, 0, x < 2 ? RGB(0, 0, 0) : RGB(200, 100, 50));
  // The source row is now 0, 100 and twice (200, 100, 50). Halved in width, the first pair
  // averages to 50 and the second stays as it is.
  SetPixel(src.dc, 1, 0, RGB(100, 100, 100));
  Dib dst(2, 1, 32, true);
  SetStretchBltMode(dst.dc, HALFTONE);
  StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(50, 50, 50));
  EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(200, 100, 50));
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  // Starting at x = 1 with width -2, the picture runs leftwards: source pixel 0 lands at x = 1 and
  // source pixel 1 at x = 0.
  StretchBlt(dst.dc, 1, 0, -2, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(100, 100, 100));
  EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(0, 0, 0));
}

TEST(StretchDIBits, BottomUpSourceOriginIsTheLowerLeft) {
  // A 1 x 2 bottom-up picture: the first stored row is the bottom one.
  std::vector<BYTE> bits = {0, 0, 255, 0, 255, 0, 0, 0};
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 1;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biBitCount = 24;
  Dib dst(1, 2, 32, true);
  // Each row is three colour bytes and one of padding. The first row is red and belongs at the
  // bottom, so the blue second row appears at y = 0.
  StretchDIBits(dst.dc, 0, 0, 1, 2, 0, 0, 1, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dst.dc, 0, 1), RGB(255, 0, 0));
  StretchDIBits(dst.dc, 0, 0, 1, 1, 0, 0, 1, 1, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 0, 0)) << "source row 0 counts from the bottom";
}

TEST(SurfaceDC, OriginAndVisibleRegionClipDrawing) {
  Surface desktop(20, 20, 32, true);
  // A 10 x 10 square without its lower right quarter leaves an L shape, given in desktop
  // coordinates.
  const Region visible = Region::Combine(Region::FromRect(5, 5, 15, 15), Region::FromRect(10, 10, 15, 15), RGN_DIFF);
  HDC dc = CreateSurfaceDC(&desktop, POINT{5, 5}, &visible);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // With the origin at (5, 5) this covers the desktop from 0 to 25, more than the surface itself,
  // so only clipping limits the fill.
  const RECT all{-5, -5, 20, 20};
  FillRect(dc, &all, red);
  EXPECT_EQ(desktop.ColorAt(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(desktop.ColorAt(4, 5), RGB(0, 0, 0));
  EXPECT_EQ(desktop.ColorAt(12, 12), RGB(0, 0, 0)) << "the covered corner stays";
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  RECT box;
  // An L shape needs more than one rectangle, hence COMPLEXREGION. Its box, 5 to 15 on the
  // desktop, is reported relative to the DC's origin as 0 to 10.
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  // Save, clip further, restore.
  const int saved = SaveDC(dc);
  // These four pixels lie wholly inside the L, so the intersection is a single rectangle.
  IntersectClipRect(dc, 0, 0, 2, 2);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 2, 2}));
  RestoreDC(dc, saved);
  GetClipBox(dc, &box);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  DeleteObject(red);
  DeleteDC(dc);
}

TEST(Shapes, RectangleEllipseAndFrames) {
  Dib d(10, 10, 32, true);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(d.dc, blue);
  SelectObject(d.dc, pen);
  // The right and bottom edges are exclusive: the pen's border runs from 1 to 4, the brush fills 2
  // and 3, and (5, 5) stays untouched.
  Rectangle(d.dc, 1, 1, 5, 5);
  EXPECT_EQ(GetPixel(d.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(d.dc, 4, 4), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(d.dc, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(d.dc, 5, 5), RGB(0, 0, 0));
  const RECT r{0, 0, 10, 10};
  // The first colour goes to the top and left edges, the second to the right and bottom. The top
  // right and bottom left corners belong to the second.
  Draw3dRect(d.dc, &r, RGB(255, 255, 255), RGB(128, 128, 128));
  EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(d.dc, 9, 0), RGB(128, 128, 128));
  EXPECT_EQ(GetPixel(d.dc, 0, 9), RGB(128, 128, 128));
  MoveToEx(d.dc, 0, 7, nullptr);
  LineTo(d.dc, 9, 7);
  EXPECT_EQ(GetPixel(d.dc, 8, 7), RGB(255, 0, 0));
  EXPECT_NE(GetPixel(d.dc, 9, 7), RGB(255, 0, 0)) << "the last point is not drawn";
  // Stock objects take the place of the brush and pen, so neither is still selected when it is
  // deleted.
  SelectObject(d.dc, GetStockObject(BLACK_PEN));
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
  DeleteObject(pen);
}

TEST(Palette, NearestIndexAndRealisation) {
  // LOGPALETTE already contains one entry, so 255 more make room for 256.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    lp->palPalEntry[i] = PALETTEENTRY{BYTE(i), 0, 0, BYTE(i >= 10 && i <= 245 ? PC_NOCOLLAPSE : 0)};
  HPALETTE pal = CreatePalette(lp);
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(200, 0, 0)), 200u);
  EXPECT_EQ(GetNearestPaletteIndex(pal, PALETTERGB(201, 0, 0)), 201u);
  Dib d(1, 1, 32, true);
  EXPECT_NE(SelectPalette(d.dc, pal, FALSE), nullptr);
  EXPECT_EQ(RealizePalette(d.dc), 0u) << "nothing to realise on a true-colour display";
  // The index is looked up in the selected palette, where entry 77 is (77, 0, 0).
  SetPixel(d.dc, 0, 0, PALETTEINDEX(77));
  EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(77, 0, 0));
  PALETTEENTRY e;
  // Entry 12 lies within 10 to 245, the range that was given the flag, so flags must survive
  // creation of the palette.
  GetPaletteEntries(pal, 12, 1, &e);
  EXPECT_EQ(e.peFlags, PC_NOCOLLAPSE);
  SelectPalette(d.dc, static_cast<HPALETTE>(static_cast<void*>(GetStockObject(DEFAULT_PALETTE))), FALSE);
  DeleteObject(pal);
}

TEST(Rop3, MatchesTheTruthTable) {
  // Each code's bit (P<<2 | S<<1 | D) is the result for one-bit operands.
  for (int code = 0; code < 256; code += 7)
    for (int i = 0; i < 8; ++i) {
      // The final mask keeps only the lowest bit, since an operation that inverts also sets the
      // higher ones. For code 7 and i = 2 (P 0, S 1, D 0), bit 2 is set and the result is 1.
      const DWORD r = ApplyRop3(static_cast<BYTE>(code), (i >> 2) & 1, (i >> 1) & 1, i & 1) & 1;
      EXPECT_EQ(r, static_cast<DWORD>((code >> i) & 1)) << code << " " << i;
    }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST(DIBits, GetAndSetCountScanLinesFromTheBottom) {
  test::Dib d(2, 3, 32, true);
  SetPixel(d.dc, 0, 2, RGB(9, 8, 7));  // the bottom line
  // Room for the 40-byte header and 256 colours of 4 bytes.
  std::vector<BYTE> block(40 + 1024, 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  // Without a buffer for the bits the call fills in the header and returns the number of lines.
  EXPECT_EQ(GetDIBits(d.dc, d.bitmap, 0, 3, nullptr, info, DIB_RGB_COLORS), 3);
  EXPECT_EQ(info->bmiHeader.biWidth, 2);
  info->bmiHeader.biHeight = 3;  // ask for bottom-up rows of 24 bits
  info->bmiHeader.biBitCount = 24;
  // Two pixels of 24 bits are 6 bytes, padded to 8 per row.
  std::vector<BYTE> rows(8 * 3, 0);
  ASSERT_EQ(GetDIBits(d.dc, d.bitmap, 0, 1, rows.data(), info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(rows[0], 7);
  EXPECT_EQ(rows[2], 9);
  rows[0] = 1;
  rows[1] = 2;
  rows[2] = 3;
  ASSERT_EQ(SetDIBits(d.dc, d.bitmap, 0, 1, rows.data(), info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(GetPixel(d.dc, 0, 2), RGB(3, 2, 1));
  // Without a header no lines are set, and the count returned is 0.
  EXPECT_EQ(SetDIBits(d.dc, d.bitmap, 0, 1, rows.data(), nullptr, DIB_RGB_COLORS), 0);
}

}  // namespace
}  // namespace plat

#include "platform/draw/DrawDib.h"

namespace plat {
namespace {

TEST(DrawDib, OneToOneAndStretchedWithAPalette) {
  // An 8-bit 2 x 1 bottom-up picture: index 1 (red), index 2 (green).
  std::vector<BYTE> block(40 + 3 * 4, 0);
  auto* info = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  *info = BITMAPINFOHEADER{};
  info->biWidth = 2;
  info->biHeight = 1;
  info->biBitCount = 8;
  info->biClrUsed = 3;
  const RGBQUAD colors[3] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}};
  std::memcpy(block.data() + 40, colors, sizeof colors);
  // Two index bytes, then padding to a four-byte row.
  const BYTE bits[4] = {1, 2, 0, 0};
  test::Dib d(4, 2, 32, true);
  HDRAWDIB dd = DrawDibOpen();
  std::vector<BYTE> palBlock(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(palBlock.data());
  // The one entry is black, yet the drawn pixels must be red and green: the colours come from the
  // picture's own table.
  lp->palNumEntries = 1;
  HPALETTE pal = CreatePalette(lp);
  EXPECT_TRUE(DrawDibSetPalette(dd, pal));
  // Sizes of -1 stand for the picture's own, so two pixels are drawn and x = 2 stays black.
  ASSERT_TRUE(DrawDibDraw(dd, d.dc, 0, 0, -1, -1, info, bits, 0, 0, -1, -1, 0));
  EXPECT_EQ(GetPixel(d.dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(d.dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(d.dc, 2, 0), RGB(0, 0, 0));
  // Doubled both ways, column x shows source column x / 2 and the single row appears on both
  // lines.
  ASSERT_TRUE(DrawDibDraw(dd, d.dc, 0, 0, 4, 2, info, bits, 0, 0, 2, 1, 0));
  EXPECT_EQ(GetPixel(d.dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(d.dc, 3, 1), RGB(0, 255, 0));
  EXPECT_FALSE(DrawDibDraw(dd, d.dc, 0, 0, 4, 2, nullptr, bits, 0, 0, 2, 1, 0));
  DrawDibClose(dd);
  DeleteObject(pal);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

using test::Dib;

TEST(StretchBlt, EightBitEnlargementRepeatsRowsAndColumns) {
  Dib src(2, 2, 8, true, test::TestColors());
  Dib dst(4, 4, 8, true, test::TestColors());
  // Indices are written straight into memory. Both pictures share the same palette, so the stretch
  // must hand the indices through unchanged.
  src.bits[0] = 1;
  src.bits[1] = 2;
  src.bits[src.surface().Stride()] = 3;
  src.bits[src.surface().Stride() + 1] = 4;
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
  const int s = dst.surface().Stride();
  // Packed four to a line without padding, which is why the memory is indexed by stride and this
  // list by 4.
  const std::vector<BYTE> expected = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.bits[y * s + x], expected[static_cast<std::size_t>(y * 4 + x)]) << x << "," << y;
}

}  // namespace
}  // namespace plat
