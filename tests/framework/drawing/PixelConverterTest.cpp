#include "framework/drawing/TPixelConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/DrawFixtures.h"

namespace {

class PixelConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto palette = drawtest::FilterPalette();
    m_conv.SetPalette(palette.data());
    m_conv.BuildInverseTable();
  }
  TPixelConverter m_conv;
};

TEST_F(PixelConverterTest, InverseTableTiesKeepTheLowestIndex) {
  EXPECT_EQ(m_conv.InverseLookup(0), 0) << "entries 0 and 1 are both black";
  EXPECT_EQ(m_conv.InverseLookup(31 << 10), 5) << "5 and 6 shift to the same red";
  EXPECT_EQ(m_conv.InverseLookup(31 << 5), 7);
  EXPECT_EQ(m_conv.InverseLookup(31), 8);
  EXPECT_EQ(m_conv.InverseLookup(0x7FFF), 248) << "greys 248 to 255 all shift to 31";
  // After building, entries are 32-bit pixels (blue, green, red, 2).
  EXPECT_EQ(m_conv.GetPaletteEntry(5), 0x02FF0000u);
  EXPECT_EQ(m_conv.GetPaletteColor(5), RGB(255, 0, 0));
}

TEST_F(PixelConverterTest, InverseTableTiesAtInexactDistancesKeepTheLowestIndex) {
  // Entries 5 and 6 shift to the same red: at distances such as sqrt 5 and sqrt 6 the lower wins.
  struct Case {
    int r, g, b;
  };
  for (const Case& c : {Case{31, 2, 1}, Case{31, 1, 2}, Case{30, 2, 1}, Case{31, 1, 1}, Case{29, 2, 2}}) {
    EXPECT_EQ(m_conv.InverseLookup(c.r << 10 | c.g << 5 | c.b), 5) << c.r << "," << c.g << "," << c.b;
  }
  // No entry whose shifted colour repeats a lower entry's is ever the answer.
  const auto palette = drawtest::FilterPalette();
  std::vector<bool> repeats(256, false);
  for (int j = 0; j < 256; ++j) {
    for (int k = 0; k < j && !repeats[static_cast<std::size_t>(j)]; ++k) {
      const plat::PALETTEENTRY& a = palette[static_cast<std::size_t>(j)];
      const plat::PALETTEENTRY& b = palette[static_cast<std::size_t>(k)];
      repeats[static_cast<std::size_t>(j)] =
          a.peRed >> 3 == b.peRed >> 3 && a.peGreen >> 3 == b.peGreen >> 3 && a.peBlue >> 3 == b.peBlue >> 3;
    }
  }
  ASSERT_TRUE(repeats[6]);
  for (int i = 0; i < 32768; ++i) ASSERT_FALSE(repeats[m_conv.InverseLookup(i)]) << i;
}

TEST_F(PixelConverterTest, InverseTableIsTheNearestEntryEverywhere) {
  // Every cell against a plain search of all 256 entries by floating-point distance, first of equals.
  const auto palette = drawtest::FilterPalette();
  for (int i = 0; i < 32768; ++i) {
    const double r = (i >> 10) & 31, g = (i >> 5) & 31, b = i & 31;
    double best = 1e9;
    int expected = -1;
    for (int j = 0; j < 256; ++j) {
      const plat::PALETTEENTRY& e = palette[static_cast<std::size_t>(j)];
      const double d = std::sqrt((r - (e.peRed >> 3)) * (r - (e.peRed >> 3)) +
                                 (g - (e.peGreen >> 3)) * (g - (e.peGreen >> 3)) +
                                 (b - (e.peBlue >> 3)) * (b - (e.peBlue >> 3)));
      if (d < best) {
        best = d;
        expected = j;
      }
    }
    ASSERT_EQ(m_conv.InverseLookup(i), expected) << "cell " << i;
  }
}

TEST_F(PixelConverterTest, Scale24To32KeepsColours) {
  // Two 24-bit pixels, blue-green-red: pure red then pure blue.
  const BYTE src[8] = {0, 0, 255, 255, 0, 0, 0, 0};
  DWORD dst[2] = {};
  m_conv.Scale24To32(RECT{0, 0, 2, 1}, RECT{0, 0, 2, 1}, reinterpret_cast<BYTE*>(dst), src, 8, 8);
  EXPECT_EQ(dst[0], 0x00FF0000u) << "red in the third byte of a 32-bit pixel";
  EXPECT_EQ(dst[1], 0x000000FFu) << "blue in the first";
}

TEST_F(PixelConverterTest, ConvertReduceAndScale) {
  // 4 x 2 pixels of 32 bits: left 2 x 2 block red, right block half blue, half black.
  DWORD src[8] = {0x00FF0000, 0x00FF0000, 0x000000FF, 0, 0x00FF0000, 0x00FF0000, 0x000000FF, 0};
  BYTE out8[4] = {};
  m_conv.Convert32To8(RECT{0, 0, 4, 1}, POINT{0, 0}, out8, reinterpret_cast<BYTE*>(src), 4, 16);
  EXPECT_EQ(out8[0], 5);
  EXPECT_EQ(out8[2], 8);
  EXPECT_EQ(out8[3], 0);
  BYTE reduced[2] = {};
  m_conv.Reduce32To8(RECT{0, 0, 2, 1}, POINT{0, 0}, reduced, reinterpret_cast<BYTE*>(src), 2, 16);
  EXPECT_EQ(reduced[0], 5);
  EXPECT_EQ(reduced[1], m_conv.InverseLookup((255 * 2) >> 5)) << "the mean of two blue and two black";
  BYTE reduced24[3] = {};
  m_conv.Reduce32To24(RECT{0, 0, 1, 1}, POINT{2, 0}, reduced24, reinterpret_cast<BYTE*>(src), 3, 16);
  EXPECT_EQ(reduced24[0], 127);
  // Scale8To32 doubles a 2 x 1 row of indices.
  const BYTE idx[4] = {5, 8, 0, 0};
  DWORD wide[4] = {};
  m_conv.Scale8To32(RECT{0, 0, 4, 1}, RECT{0, 0, 2, 1}, reinterpret_cast<BYTE*>(wide), idx, 16, 4);
  EXPECT_EQ(wide[0], 0x02FF0000u);
  EXPECT_EQ(wide[1], 0x02FF0000u);
  EXPECT_EQ(wide[2], 0x020000FFu);
  // Clipping raises the left edge and moves the source along.
  m_conv.SetClipRect(RECT{1, 0, 4, 1});
  BYTE clipped[4] = {77, 77, 77, 77};
  m_conv.Convert32To8(RECT{0, 0, 4, 1}, POINT{0, 0}, clipped, reinterpret_cast<BYTE*>(src), 4, 16);
  EXPECT_EQ(clipped[0], 77);
  EXPECT_EQ(clipped[1], 5);
  EXPECT_EQ(clipped[2], 8);
}

TEST_F(PixelConverterTest, TheTableIsBuiltOncePerProcess) {
  auto other = drawtest::FilterPalette();
  other[5] = plat::PALETTEENTRY{0, 0, 0, 0};
  TPixelConverter second;
  second.SetPalette(other.data());
  second.BuildInverseTable();
  EXPECT_EQ(second.InverseLookup(31 << 10), 5) << "the first palette's table stays";
}

}  // namespace
