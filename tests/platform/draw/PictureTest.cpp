/*
 * Builds small picture files in memory or reads fixtures, runs them through DecodePicture or
 * LoadPictureFile, and checks the pixels that come out. Whatever row order the source uses, the
 * expected result is bottom-up with rows padded to four bytes, so the checks index raw bytes as
 * row times stride plus column times bytes per pixel, in blue, green, red order. Eight-bit results
 * are read through their colour table instead. Damaged, cut short or oversized input has to give
 * an empty result rather than a partial picture.
 */
#include "platform/draw/Picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace plat {
namespace {

// Lays out a file header of 14 bytes, an info header of 40, four bytes for each colour, then the
// pixel rows. The buffer starts zeroed and the pixel copy is capped at the room left, so a short
// pixel list leaves black or index 0 behind it.
std::vector<BYTE> MakeBmp(int w, int h, int bpp, bool topDown, const std::vector<RGBQUAD>& colors,
                          const std::vector<BYTE>& pixels) {
  const int stride = Surface::StrideFor(w, bpp);
  const std::size_t offBits = 14 + 40 + colors.size() * 4;
  std::vector<BYTE> out(offBits + static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), 0);
  BITMAPFILEHEADER fh;
  fh.bfType = 0x4D42;
  fh.bfSize = static_cast<DWORD>(out.size());
  fh.bfOffBits = static_cast<DWORD>(offBits);
  std::memcpy(out.data(), &fh, 14);
  BITMAPINFOHEADER ih;
  ih.biWidth = w;
  // A negative height is how a BMP says that its first stored row is the top one.
  ih.biHeight = topDown ? -h : h;
  ih.biBitCount = static_cast<WORD>(bpp);
  ih.biClrUsed = static_cast<DWORD>(colors.size());
  std::memcpy(out.data() + 14, &ih, 40);
  if (!colors.empty()) std::memcpy(out.data() + 54, colors.data(), colors.size() * 4);
  std::memcpy(out.data() + offBits, pixels.data(), std::min(pixels.size(), out.size() - offBits));
  return out;
}

TEST(Picture, BmpBothRowOrdersComeOutBottomUp) {
  // 24 bits, 1 x 2: top pixel red, bottom pixel blue, stored in each order.
  const std::vector<BYTE> bottomUp = {255, 0, 0, 0, 0, 0, 255, 0};
  const std::vector<BYTE> topDown = {0, 0, 255, 0, 255, 0, 0, 0};
  for (bool td : {false, true}) {
    // Both temporaries hold the same bytes and live until the call returns, so the pointer and the
    // size agree.
    auto p = DecodePicture(MakeBmp(1, 2, 24, td, {}, td ? topDown : bottomUp).data(),
                           MakeBmp(1, 2, 24, td, {}, td ? topDown : bottomUp).size());
    ASSERT_TRUE(p) << td;
    EXPECT_EQ(p->bitsPerPixel, 24);
    EXPECT_EQ(p->bits[0], 255) << "first stored row is the bottom (blue)";
    // One 24-bit pixel takes 3 bytes and its row is padded to 4, so the second row starts at byte
    // 4 and its red value is at 4 + 2 = 6.
    EXPECT_EQ(p->bits[6], 255) << "second row is the top (red)";
  }
  const std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {0, 255, 0, 0}};
  auto p8 = DecodePicture(MakeBmp(2, 1, 8, false, colors, {1, 0, 0, 0}).data(), MakeBmp(2, 1, 8, false, colors, {1, 0, 0, 0}).size());
  ASSERT_TRUE(p8);
  EXPECT_EQ(p8->bitsPerPixel, 8);
  EXPECT_EQ(p8->colors[1], (RGBQUAD{0, 255, 0, 0}));
  EXPECT_EQ(p8->bits[0], 1);
}

TEST(Picture, TruncatedOrBadDataIsRefused) {
  auto good = MakeBmp(4, 4, 24, false, {}, std::vector<BYTE>(48, 7));
  // The whole file is 54 + 4 * 12 = 102 bytes. The cuts leave nothing, part of the file header,
  // both headers with 6 pixel bytes, and all but the last byte.
  for (std::size_t n : {std::size_t{0}, std::size_t{10}, std::size_t{60}, good.size() - 1})
    EXPECT_FALSE(DecodePicture(good.data(), n)) << n;
  // The table holds one colour but the pixel uses index 5, so the decoder has to fill the table up
  // to 256 entries for the lookup to stay in range.
  auto shortTable = MakeBmp(1, 1, 8, false, {{9, 9, 9, 0}}, {5, 0, 0, 0});
  auto p = DecodePicture(shortTable.data(), shortTable.size());
  ASSERT_TRUE(p);
  ASSERT_EQ(p->colors.size(), 256u) << "every index names an entry";
  EXPECT_EQ(p->colors[5], (RGBQUAD{0, 0, 0, 0}));
  // Each junk array begins with a valid signature and then stops inside its first header, so the
  // format is recognised and the failure has to come from the decoder behind it.
  const BYTE junkPng[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 1, 2};
  EXPECT_FALSE(DecodePicture(junkPng, sizeof junkPng));
  const BYTE junkJpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'};
  EXPECT_FALSE(DecodePicture(junkJpeg, sizeof junkJpeg));
  const BYTE junkGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0};
  EXPECT_FALSE(DecodePicture(junkGif, sizeof junkGif));
}

TEST(Picture, PngRoundTrip) {
  Surface s(3, 2, 32, true);
  s.SetValue(0, 0, s.ValueOf(RGB(255, 0, 0)));
  s.SetValue(2, 1, s.ValueOf(RGB(1, 2, 3)));
  const std::vector<BYTE> png = EncodePng(s);
  auto p = DecodePicture(png.data(), png.size());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  ASSERT_EQ(p->bitsPerPixel, 24);
  const BYTE* top = p->bits.data() + p->Stride();  // bottom-up: row 1 in memory is the top
  EXPECT_EQ(top[2], 255);
  EXPECT_EQ(top[0], 0);
  const BYTE* bottom = p->bits.data();
  // Three 24-bit pixels a row put the pixel at x = 2 at byte 6, with blue at 6 and red at 8.
  EXPECT_EQ(bottom[6], 3);
  EXPECT_EQ(bottom[8], 1);
}

std::vector<BYTE> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/draw/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Picture, JpegsAreBoundedTo4096PixelsASideAndEndWithTheirData) {
  struct Case {
    const char* file;
    bool decodes;
  };
  // A fuzzer's find: 262 bytes whose header claims 1525 x 32327 pixels (progressive).
  for (const Case& c : {Case{"claims-1525x32327.jpg", false}, Case{"wide-4097x8.jpg", false},
                        Case{"wide-4096x8.jpg", true}, Case{"plasma-64x48.jpg", true}}) {
    const auto bytes = ReadFixture(c.file);
    // A fixture that can't be opened reads as empty, and without this check it would pass for a
    // refused picture.
    ASSERT_FALSE(bytes.empty()) << c.file;
    const auto picture = DecodePicture(bytes.data(), bytes.size());
    EXPECT_EQ(picture.has_value(), c.decodes) << c.file;
  }
  // Cut short, the rest of the picture would be made up: refused.
  const auto whole = ReadFixture("plasma-64x48.jpg");
  for (const std::size_t size : {whole.size() / 2, whole.size() - 40}) {
    EXPECT_FALSE(DecodePicture(whole.data(), size)) << size;
  }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Fixtures made with ImageMagick: an 8 x 6 JPEG of rgb(220,40,30), and a 6 x 4 GIF of blue
// with a yellow top-left pixel.
TEST(Picture, JpegAndGifFixtures) {
  auto jpeg = LoadPictureFile(std::string(ORV_TEST_DATA_DIR) + "/draw/red-8x6.jpg");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->width, 8);
  EXPECT_EQ(jpeg->height, 6);
  // JPEG is lossy, so the colour may be off by a few steps.
  EXPECT_NEAR(jpeg->bits[2], 220, 6);
  EXPECT_NEAR(jpeg->bits[1], 40, 6);
  EXPECT_NEAR(jpeg->bits[0], 30, 6);
  auto gif = LoadPictureFile(std::string(ORV_TEST_DATA_DIR) + "/draw/blue-6x4.gif");
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->bitsPerPixel, 8);
  const BYTE* top = gif->bits.data() + 3 * gif->Stride();
  // The colours are compared through the table because the index given to each one is up to the
  // program that wrote the GIF.
  EXPECT_EQ(gif->colors[top[0]], (RGBQUAD{0, 255, 255, 0}));
  EXPECT_EQ(gif->colors[top[1]], (RGBQUAD{255, 0, 0, 0}));
}

}  // namespace
}  // namespace plat
