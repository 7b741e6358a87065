// The exercises' random orders on the platform generator, against orders worked out by hand from
// its first values after srand(1): 41, 18467, 6334, 26500, 19169.
#include <gtest/gtest.h>

#include <array>

#include "exercises/CExerciseDlg.h"
#include "exercises/ExerciseShuffle.h"
#include "platform/core/Random.h"

namespace {

TEST(ExerciseShuffle, TheGeneratorGivesTheKnownFirstValues) {
  plat::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(plat::rand(), value);
}

TEST(ExerciseShuffle, ShuffleFourFollowsTheHandWorkedOrder) {
  // 41 % 4 = 1: swap 1 and 3 -> 0 3 2 1; 18467 % 3 = 2: swap 2 and 3 -> 0 3 1 2; 6334 % 2 = 0: swap 0 and 2.
  plat::srand(1);
  EXPECT_EQ(ShuffleFour(), (std::array<int, 4>{1, 3, 0, 2}));
}

TEST(ExerciseShuffle, ShuffleIndicesCopiesTheRingThenSwaps) {
  const int source[] = {10, 11, 12, 13, 14};
  int out[5] = {};
  // From 3, wrapping: 13 14 10 11 12. Seed 1: 41 % 5 = 1, swap 1 and 4 -> 13 12 10 11 14. Seed 1 again:
  // i 4: 41 % 4 = 1 -> 13 14 10 11 12; i 3: 18467 % 3 = 2 -> 13 14 11 10 12; i 2: 6334 % 2 = 0 ->
  // 11 14 13 10 12; i 1: 0 -> 14 11 13 10 12.
  ShuffleIndicesSeeded(out, source, 5, 3, 5, 1, 1);
  EXPECT_EQ((std::array<int, 5>{out[0], out[1], out[2], out[3], out[4]}), (std::array<int, 5>{14, 11, 13, 10, 12}));
}

TEST(ExerciseShuffle, OneValueLeavesTheDestinationUntouched) {
  const int source[] = {7};
  int out[1] = {-5};
  ShuffleIndices(out, source, 1, 0, 1);
  EXPECT_EQ(out[0], -5);
}

TEST(ExerciseFeedback, FramesAndPraiseSoundsFollowTheTickCount) {
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(0, 0), 0);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(1, 12345), 1);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(-1, 0), -1);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(7, 0), 7);
  // (ticks / 10) % 3: 0 for 0, 1 for 10, 2 for 20.
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(3, 0), 2);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(4, 10), 6);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(4, 20), 7);
  EXPECT_EQ(CExerciseDlg::FeedbackFrame(5, 25), 10);
  // (ticks / 10) & 3: 0 PRAISE4, 1 PRAISE3, 2 PRAISE2, 3 PRAISE1.
  EXPECT_EQ(CExerciseDlg::PraiseSoundName(0), L"SND_EX_PRAISE4");
  EXPECT_EQ(CExerciseDlg::PraiseSoundName(15), L"SND_EX_PRAISE3");
  EXPECT_EQ(CExerciseDlg::PraiseSoundName(20), L"SND_EX_PRAISE2");
  EXPECT_EQ(CExerciseDlg::PraiseSoundName(39), L"SND_EX_PRAISE1");
}

}  // namespace
