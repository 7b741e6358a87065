/*
 * Compares the table from BuildNearestColourTable with a plain search, cell by cell, over palettes
 * chosen for spread, ties and repeats. A cell number packs 5 bits each of red, green and blue, red
 * highest, while a palette entry keeps red in its lowest byte. Distances are taken after the
 * entry's channels are shifted down to 5 bits.
 */
#include "framework/drawing/NearestColourTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/DrawFixtures.h"

namespace {

using Palette = std::array<DWORD, 256>;

// Every cell by a plain search of all 256 entries, the first of equals.
void ExpectNearestEverywhere(const Palette& palette, const std::string& name) {
  std::array<BYTE, 32768> table{};
  // Prefilled with 238, so a cell the builder leaves unwritten fails unless 238 happens to be its
  // answer.
  table.fill(0xEE);
  BuildNearestColourTable(palette, table);
  for (int i = 0; i < 32768; ++i) {
    const int r = (i >> 10) & 31, g = (i >> 5) & 31, b = i & 31;
    // The greatest squared distance is 3 * 31 * 31 = 2883, so entry 0 replaces this start value in
    // every cell.
    int best = 1 << 30, expected = -1;
    for (int j = 0; j < 256; ++j) {
      const DWORD c = palette[static_cast<std::size_t>(j)];
      const int dr = r - static_cast<int>((c & 0xFF) >> 3);
      const int dg = g - static_cast<int>(((c >> 8) & 0xFF) >> 3);
      const int db = b - static_cast<int>(((c >> 16) & 0xFF) >> 3);
      const int d = dr * dr + dg * dg + db * db;
      // Strictly less, so of equal distances the lowest index stays.
      if (d < best) {
        best = d;
        expected = j;
      }
    }
    ASSERT_EQ(table[static_cast<std::size_t>(i)], expected) << name << ": cell " << i;
  }
}

TEST(NearestColourTable, IsTheNearestEntryForEveryCellOfManyPalettes) {
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::pair<std::string, Palette>> palettes;
  Palette filter{};
  const auto entries = drawtest::FilterPalette();
  for (std::size_t j = 0; j < 256; ++j) filter[j] = RGB(entries[j].peRed, entries[j].peGreen, entries[j].peBlue);
  palettes.emplace_back("the filter palette", filter);
  for (int n = 0; n < 3; ++n) {
    Palette spread{};
    for (DWORD& c : spread) c = RGB(byte(random), byte(random), byte(random));
    palettes.emplace_back("random " + std::to_string(n), spread);
  }
  // Few distinct colours, each many times over, in a corner: far cells, long runs of ties.
  Palette clustered{};
  // Shifted to 5 bits these are reds 25 to 27, greens 30 and 31 and blue 31: six colours repeating
  // every six entries, so only indices 0 to 5 can win.
  for (std::size_t j = 0; j < 256; ++j) clustered[j] = RGB(200 + (j % 3) * 8, 240 + (j % 2) * 8, 255);
  palettes.emplace_back("clustered", clustered);
  Palette one{};
  one.fill(RGB(128, 64, 32) | 0x02000000u);  // the flag byte is ignored
  palettes.emplace_back("one colour", one);
  Palette greys{};
  // Entries 0 to 7 all shift to 31, 8 to 15 to 30 and so on, so the winner of each run is its
  // brightest entry.
  for (std::size_t j = 0; j < 256; ++j) greys[j] = RGB(255 - j, 255 - j, 255 - j);
  palettes.emplace_back("greys", greys);
  for (const auto& [name, palette] : palettes) ExpectNearestEverywhere(palette, name);
}

TEST(NearestColourTable, EqualsKeepTheLowestIndexAcrossTheCube) {
  // Entry 9 and entry 200 are the same colour; a cell exactly between 3 and 4 goes to 3.
  Palette palette{};
  palette.fill(RGB(255, 255, 255));
  palette[3] = RGB(0, 0, 0);
  palette[4] = RGB(16, 0, 0);
  palette[9] = RGB(0, 255, 0);
  palette[200] = RGB(0, 255, 0);
  std::array<BYTE, 32768> table{};
  BuildNearestColourTable(palette, table);
  EXPECT_EQ(table[1 << 10], 3) << "red 1 lies 1 from entry 3 and 1 from entry 4";
  EXPECT_EQ(table[2 << 10], 4);
  EXPECT_EQ(table[31 << 5], 9);
  EXPECT_EQ(table[0x7FFF], 0) << "white: entry 0 is the first of the whites";
}

}  // namespace
