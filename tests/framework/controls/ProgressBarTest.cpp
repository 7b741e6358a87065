/*
 * Checks a progress bar's width calculation without a window, then the pixels it paints in a real
 * one, for both display parameters. A width may exceed the window or be negative, and an empty
 * range gives -1. The painting test relies on that difference: a negative position clears the bar,
 * while an empty range leaves the old picture.
 */
#include "framework/controls/TProgressBar.h"

#include "framework/ScreenFixture.h"

namespace {

using ProgressBar = screentest::ControlFixture;

TEST_P(ProgressBar, WidthArithmetic) {
  TProgressBar bar;
  struct Case {
    int lower, upper, pos, width, bar;
  };
  // The expected width is pos * width / (upper - lower), rounded toward zero and not clamped: 50 *
  // 200 / 99 = 101 and 15 * 100 / 10 = 150. The last case has a product far beyond 32 bits.
  for (const Case& c : {Case{0, 99, 50, 200, 101}, Case{0, 99, 150, 200, 303}, Case{0, 99, 0, 200, 0},
                        Case{10, 20, 15, 100, 150}, Case{5, 5, 3, 100, -1}, Case{0, 2000000000, 2000000000, 400, 400}}) {
    bar.SetRange(c.lower, c.upper);
    bar.SetPos(c.pos);
    EXPECT_EQ(bar.BarWidth(c.width), c.bar) << c.lower << ".." << c.upper << " at " << c.pos;
  }
}

TEST_P(ProgressBar, PaintsTwoColoursAndAnEmptyRangeKeepsThePicture) {
  TProgressBar bar;
  ASSERT_TRUE(bar.Create(plat::kProgressClassName, nullptr, WS_VISIBLE | WS_BORDER, RECT{10, 10, 210, 30}, m_pParent, 99));
  EXPECT_EQ(bar.GetStyle() & WS_BORDER, 0u);
  EXPECT_EQ(bar.GetStyle() & plat::PBS_SMOOTH, plat::PBS_SMOOTH);
  bar.SetBkColor(RGB(0, 0, 90));
  EXPECT_EQ(bar.SetPos(50), 0);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(10 + 100, 20), RGB(255, 0, 0));  // 101 pixels filled
  EXPECT_EQ(Pixel(10 + 101, 20), RGB(0, 0, 90));
  EXPECT_EQ(Pixel(10, 10), RGB(255, 0, 0));         // no border
  // A position below 0 gives a negative bar: the whole bar shows the back colour.
  bar.SetPos(-20);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(10, 20), RGB(0, 0, 90));
  EXPECT_EQ(Pixel(10 + 50, 20), RGB(0, 0, 90));
  bar.SetPos(50);
  plat::RunUntilIdle();
  bar.SetRange(7, 7);
  bar.SetPos(0);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(10 + 50, 20), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Displays, ProgressBar, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
