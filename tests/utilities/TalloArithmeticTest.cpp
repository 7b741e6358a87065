// The microphone test's sums and its meter's picture, with values worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/Gdi.h"
#include "utilities/tallo/AudioTestArithmetic.h"
#include "utilities/tallo/LevelMeter.h"

namespace {

TEST(TalloArithmetic, BuffersLevelsSmoothingSilenceAndMeterRows) {
  // 10 s of mono 8-bit at 11,025 Hz is 110,250 bytes: 100.05 buffers of 1,102, so 101.
  EXPECT_EQ(tallo::BufferCount(10000, 1), 101);
  EXPECT_EQ(tallo::BufferCount(10000, 0), 101) << "no channel count counts as one";
  EXPECT_EQ(tallo::BufferCount(10000, 2), 201);  // 220,500 / 1,102 = 200.09
  EXPECT_EQ(tallo::BufferCount(100, 1), 1);      // 1,102 bytes exactly
  // No time needs no buffer; the rounding up starts with the first byte.
  EXPECT_EQ(tallo::BufferCount(0, 1), 0);

  struct Level {
    unsigned long sum;
    std::size_t bytes;
    int level;
  };
  // The level is twice the mean distance, 2 x sum / bytes: 2 x 69,977 / 1,102 is 127. 200,000
  // would give 362 and is held at 255; a block of no bytes gives 0 instead of a division by zero.
  for (const Level& c : std::vector<Level>{{0, 1102, 0}, {551, 1102, 1}, {69977, 1102, 127},
                                            {200000, 1102, 255}, {5, 0, 0}}) {
    EXPECT_EQ(tallo::BlockLevel(c.sum, c.bytes), c.level) << c.sum << " over " << c.bytes;
  }

  // The meter follows over several blocks: (level + 4 x smoothed) / 5.
  int smoothed = 0;
  std::vector<int> rise;
  // Each result is fed back in and fractions are dropped: 127 / 5 = 25, then (127 + 4 x 25) / 5 =
  // 45, then (127 + 4 x 45) / 5 = 61.
  for (int i = 0; i < 5; ++i) rise.push_back(smoothed = tallo::SmoothLevel(127, smoothed));
  EXPECT_EQ(rise, (std::vector<int>{25, 45, 61, 74, 84}));
  EXPECT_EQ(tallo::SmoothLevel(0, 45), 36);

  // Unsigned 8-bit sound rests at 128, and BlockSum adds the distances from it: 5 for the first; 1
  // + 1 + 3 + 3 = 8 for the second; 128 + 127 = 255 for the third.
  const std::uint8_t five[] = {128, 133, 128, 128};
  const std::uint8_t eight[] = {127, 129, 131, 125};
  const std::uint8_t ends[] = {0, 255};
  EXPECT_EQ(tallo::BlockSum(five, 4), 5u);
  EXPECT_LE(tallo::BlockSum(five, 4), tallo::kSilentBlockSum) << "5 is still silence";
  EXPECT_EQ(tallo::BlockSum(eight, 4), 8u);
  EXPECT_GT(tallo::BlockSum(eight, 4), tallo::kSilentBlockSum);
  EXPECT_EQ(tallo::BlockSum(ends, 2), 255u);

  // y(v) = h - h x v / d.
  EXPECT_EQ(tallo::MeterY(0, 100, 100), 100);
  EXPECT_EQ(tallo::MeterY(10, 100, 100), 90);
  // The division drops its fraction before the subtraction: 65 x 50 / 100 is 32, so the row is 33.
  EXPECT_EQ(tallo::MeterY(50, 65, 100), 33);
  EXPECT_EQ(tallo::MeterY(100, 65, 100), 0);
  EXPECT_EQ(tallo::ProgressPercent(51, 101), 50);
  // A total of 0 gives 0 percent, not a division by zero.
  EXPECT_EQ(tallo::ProgressPercent(3, 0), 0);
}

// The meter drawn into a 4 x 100 picture: each row's colour from the bottom up.
TEST(TalloMeter, PixelsAtZeroTenFiftyAndNinety) {
  const COLORREF black = tallo::LevelMeter::kBackground;
  const COLORREF green = tallo::LevelMeter::kGreen;
  const COLORREF yellow = tallo::LevelMeter::kYellow;
  const COLORREF red = tallo::LevelMeter::kRed;
  struct Case {
    int value;
    std::vector<std::pair<int, COLORREF>> rows;  // (row, colour)
  };
  // The colour belongs to the row, not to the value: green for the lowest ten, yellow from row 89
  // up to 20, red above. The value only sets the top: 50 begins at row 50, and row 49 stays
  // background.
  const std::vector<Case> cases = {
      {0, {{0, black}, {50, black}, {99, black}}},
      {10, {{89, black}, {90, green}, {99, green}}},
      {50, {{49, black}, {50, yellow}, {89, yellow}, {90, green}, {99, green}}},
      {90, {{9, black}, {10, red}, {19, red}, {20, yellow}, {89, yellow}, {90, green}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    tallo::LevelMeter meter;
    meter.SetValue(c.value);
    plat::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(plat::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP picture = plat::CreateDIBSection(nullptr, &info, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = plat::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = plat::SelectObject(dc, picture);
    meter.Draw(dc, 4, 100);
    for (const auto& [row, colour] : c.rows) {
      // Columns 0 and 3 are the picture's edges, so the bar has to fill the full width.
      EXPECT_EQ(plat::GetPixel(dc, 0, row), colour) << "row " << row;
      EXPECT_EQ(plat::GetPixel(dc, 3, row), colour) << "row " << row;
    }
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    plat::DeleteObject(picture);
  }
}

}  // namespace
