// Icon files: images built byte by byte here (and one written by ImageMagick), read back
// pixel by pixel; damaged directories and images give no picture.
#include "platform/draw/IconFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/TempHome.h"

namespace plat {
namespace {

// Appends the low byte first, as icon files store their numbers: 0x1234 becomes 34 12. Put32 does
// the same with four bytes.
void Put16(std::vector<BYTE>& out, unsigned v) {
  out.push_back(static_cast<BYTE>(v));
  out.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// A DIB icon image: header with the doubled height, palette, colour rows and mask rows,
// each already padded to four bytes by the caller.
std::vector<BYTE> DibImage(int w, int h, int bpp, const std::vector<BYTE>& palette, const std::vector<BYTE>& colour,
                           const std::vector<BYTE>& mask) {
  std::vector<BYTE> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  // The header counts the colour rows and the mask rows together, so a picture 2 high is stored as
  // 4.
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bpp));
  // Compression, image size and the two resolutions, all zero.
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  // Palette entries take four bytes each, so 12 bytes count as 3 colours.
  Put32(out, static_cast<std::uint32_t>(palette.size() / 4));
  Put32(out, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  out.insert(out.end(), colour.begin(), colour.end());
  out.insert(out.end(), mask.begin(), mask.end());
  return out;
}

// One image for IconFile to pack: bytes holds the complete DIB, while width and bpp are only
// repeated in the directory entry.
struct Image {
  int width;
  int bpp;
  std::vector<BYTE> bytes;
};

// Builds the file as a 6-byte header, one 16-byte entry per image and then the image data in the
// same order. The entries hold absolute offsets, so these are worked out before any data is
// appended.
std::vector<BYTE> IconFile(const std::vector<Image>& images) {
  std::vector<BYTE> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(images.size()));
  // The first image starts right behind the directory: at 22 for one image, at 54 for three.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const Image& image : images) {
    // Width is written for the height too. The 3 x 2 test picture still decodes with height 2, so
    // the size comes from the image's own header.
    out.push_back(static_cast<BYTE>(image.width));
    out.push_back(static_cast<BYTE>(image.width));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(image.bpp));
    Put32(out, static_cast<std::uint32_t>(image.bytes.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const Image& image : images) out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  return out;
}

// Pixel (x, y counted from the top) as 0xAARRGGBB.
std::uint32_t Pixel(const Picture& p, int x, int y) {
  // Rows are stored bottom-up, so line y is row height - 1 - y. For a height of 2, the top line is
  // row 1. Each pixel is blue, green, red, alpha.
  const BYTE* px = p.bits.data() + static_cast<std::size_t>(p.height - 1 - y) * static_cast<std::size_t>(p.Stride()) +
                   static_cast<std::size_t>(x) * 4;
  return (std::uint32_t{px[3]} << 24) | (std::uint32_t{px[2]} << 16) | (std::uint32_t{px[1]} << 8) | px[0];
}

// 3 x 2, 8 bits: palette 0 black, 1 red, 2 green; rows bottom-up. The bottom row is
// 1 2 0, the top row 2 2 1; the mask clears the top-left pixel and the bottom-right one.
std::vector<BYTE> EightBitImage() {
  const std::vector<BYTE> palette = {0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  const std::vector<BYTE> colour = {1, 2, 0, 0, 2, 2, 1, 0};
  // Mask rows also run bottom-up, with the highest bit leftmost. 0x20 in the first row marks x = 2
  // at the bottom, and 0x80 in the second marks x = 0 at the top.
  const std::vector<BYTE> mask = {0x20, 0, 0, 0, 0x80, 0, 0, 0};
  return DibImage(3, 2, 8, palette, colour, mask);
}

TEST(IconFile, EightBitColoursWithTheMaskAsAlpha) {
  const auto file = IconFile({{3, 8, EightBitImage()}});
  const auto p = DecodeIconFile(file.data(), file.size());
  ASSERT_TRUE(p);
  ASSERT_EQ(p->width, 3);
  ASSERT_EQ(p->height, 2);
  EXPECT_EQ(p->bitsPerPixel, 32);
  // A masked pixel gets alpha 0 but keeps its colour: the top left one is still green, and the
  // bottom right one is black from entry 0.
  const std::uint32_t expected[2][3] = {{0x0000FF00, 0xFF00FF00, 0xFFFF0000},   // top
                                        {0xFFFF0000, 0xFF00FF00, 0x00000000}};  // bottom
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(*p, x, y), expected[y][x]) << x << "," << y;
  }
}

TEST(IconFile, ThirtyTwoBitsKeepTheirAlphaUnlessItIsAllZero) {
  // 1 x 2: top pixel half-transparent blue, bottom opaque white; the mask clears the top one.
  const std::vector<BYTE> colour = {255, 255, 255, 255, 255, 0, 0, 128};
  const std::vector<BYTE> mask = {0, 0, 0, 0, 0x80, 0, 0, 0};
  auto file = IconFile({{1, 32, DibImage(1, 2, 32, {}, colour, mask)}});
  auto p = DecodeIconFile(file.data(), file.size());
  ASSERT_TRUE(p);
  // The mask marks this pixel as clear, yet its own alpha of 0x80 wins because the picture has
  // some alpha.
  EXPECT_EQ(Pixel(*p, 0, 0), 0x800000FFu);
  EXPECT_EQ(Pixel(*p, 0, 1), 0xFFFFFFFFu);
  // Without any alpha the mask decides.
  const std::vector<BYTE> noAlpha = {255, 255, 255, 0, 255, 0, 0, 0};
  file = IconFile({{1, 32, DibImage(1, 2, 32, {}, noAlpha, mask)}});
  p = DecodeIconFile(file.data(), file.size());
  ASSERT_TRUE(p);
  EXPECT_EQ(Pixel(*p, 0, 0), 0x000000FFu);
  EXPECT_EQ(Pixel(*p, 0, 1), 0xFFFFFFFFu);
}

TEST(IconFile, TheWantedWidthPicksTheNearestImage) {
  const std::vector<BYTE> palette = {0, 0, 255, 0, 0, 255, 0, 0};
  // Makes a square image of one palette index: 0 is red, 1 is green. The strides round up to four
  // bytes, so a mask row takes 4 bytes at width 16 and 8 at width 48.
  auto solid = [&](int w, BYTE index) {
    const int stride = ((w * 8 + 31) / 32) * 4;
    const int maskStride = ((w + 31) / 32) * 4;
    std::vector<BYTE> colour(static_cast<std::size_t>(stride * w), index);
    return DibImage(w, w, 8, palette, colour, std::vector<BYTE>(static_cast<std::size_t>(maskStride * w), 0));
  };
  const auto file = IconFile({{16, 8, solid(16, 0)}, {32, 8, solid(32, 1)}, {48, 8, solid(48, 0)}});
  // The smallest difference wins: 30 is 2 from 32 but 14 from 16, and 44 is 4 from 48 but 12 from
  // 32. Values beyond the ends take the first or last image.
  const struct {
    int wanted;
    int width;
  } cases[] = {{0, 16}, {32, 32}, {30, 32}, {44, 48}, {8, 16}, {200, 48}};
  for (const auto& c : cases) {
    const auto p = DecodeIconFile(file.data(), file.size(), c.wanted);
    ASSERT_TRUE(p) << c.wanted;
    EXPECT_EQ(p->width, c.width) << c.wanted;
    // Only the 32-pixel image is green, so the colour confirms that the pixels come from the same
    // image as the width.
    EXPECT_EQ(Pixel(*p, 0, 0), c.width == 32 ? 0xFF00FF00u : 0xFFFF0000u) << c.wanted;
  }
}

TEST(IconFile, DamagedFilesGiveNoPicture) {
  const std::vector<BYTE> good = IconFile({{3, 8, EightBitImage()}});
  // The unchanged file must decode, otherwise the failures below would prove nothing about the
  // single damage in each case.
  ASSERT_TRUE(DecodeIconFile(good.data(), good.size()));
  // Returns a copy of the good file with some bytes overwritten in place. The length stays the
  // same, so at plus the new bytes must fit within the file.
  auto changed = [&](std::size_t at, std::vector<BYTE> bytes) {
    std::vector<BYTE> out = good;
    std::memcpy(out.data() + at, bytes.data(), bytes.size());
    return out;
  };
  // Offset 22, where the image's header begins. In the cases, 6 + 8 is the size and 6 + 12 the
  // offset in the directory entry, and image + n is a field of the DIB header.
  const std::size_t image = 6 + 16;
  const std::vector<std::pair<const char*, std::vector<BYTE>>> cases = {
      {"reserved word", changed(0, {1, 0})},
      {"a cursor file", changed(2, {2, 0})},
      {"no images", changed(4, {0, 0})},
      {"more entries than bytes", changed(4, {9, 0})},
      {"offset past the end", changed(6 + 12, {0xFF, 0xFF, 0, 0})},
      {"size past the end", changed(6 + 8, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"header larger than the image", changed(image, {0xFF, 0xFF, 0, 0})},
      {"odd doubled height", changed(image + 8, {3, 0, 0, 0})},
      {"negative width", changed(image + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"palette past the end", changed(image + 32, {0, 1, 0, 0})},
      {"compressed", changed(image + 16, {1, 0, 0, 0})},
      {"sixteen bits", changed(image + 14, {16, 0})},
      {"truncated mask", std::vector<BYTE>(good.begin(), good.end() - 1)},
      {"directory only", std::vector<BYTE>(good.begin(), good.begin() + 6)},
  };
  for (const auto& [name, bytes] : cases) {
    std::vector<BYTE> file = bytes;
    // The entry's size follows a shortened file, so the image itself is what is short.
    if (std::string(name) == "truncated mask") {
      // Without this, the entry's size would reach past the end and the file would be refused for
      // that reason instead.
      const std::uint32_t size = static_cast<std::uint32_t>(file.size() - image);
      std::memcpy(file.data() + 6 + 8, &size, 4);
    }
    EXPECT_FALSE(DecodeIconFile(file.data(), file.size())) << name;
  }
  EXPECT_FALSE(DecodeIconFile(nullptr, 0));
}

TEST(IconFile, FilesWrittenByImageMagickLoadAsIcons) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick is not installed";
  testing_support::TempHome home;
  // Writing this file creates the folder that convert needs for its output. The file itself is
  // empty and serves below as one that exists but is no icon.
  home.Write("drive_c/Course/keep", "");
  // A small icon holds a DIB image, a 256-pixel one a PNG image.
  for (const auto& [width, height] : {std::pair{5, 3}, std::pair{256, 256}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Single quotes keep the shell from reading the # as the start of a comment.
    const std::string command = "convert -size " + size + " xc:'#FF8000' '" + (home / "drive_c/Course/QZEN3.ICO") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Drive C: is found below the temporary home, so this path names the file just written under
    // drive_c.
    const HICON icon = LoadIconFile(L"C:\\Course\\QZEN3.ICO");
    ASSERT_NE(icon, nullptr) << size;
    const Picture* p = GetIconPicture(icon);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, width);
    EXPECT_EQ(p->height, height);
    for (int y = 0; y < height; y += 2) {
      // Every second line and third column is enough for a single colour. The pixels must be fully
      // opaque for both kinds of image.
      for (int x = 0; x < width; x += 3) ASSERT_EQ(Pixel(*p, x, y), 0xFFFF8000u) << size << " " << x << "," << y;
    }
    EXPECT_TRUE(DestroyIcon(icon));
    // A destroyed handle no longer leads to a picture, and destroying it again reports failure.
    EXPECT_EQ(GetIconPicture(icon), nullptr);
    EXPECT_FALSE(DestroyIcon(icon));
  }
  EXPECT_EQ(LoadIconFile(L"C:\\Course\\missing.ICO"), nullptr);
  EXPECT_EQ(LoadIconFile(L"C:\\Course\\keep"), nullptr);
}

}  // namespace
}  // namespace plat
