/*
 * Checks the conversion between minute-second-frame codes and movie time in both directions
 * against tables of worked values. A frame is a thirtieth of a second, so 600 units a second make
 * it 20 units, and a scale below 30 gives zero both ways.
 */
#include <gtest/gtest.h>

#include "resources/TimeCode.h"
#include "resources/TMovieWnd.h"

namespace {

TEST(MovieTimeCode, ReadsCodesAtTheirPositions) {
  struct Case {
    const wchar_t* code;
    int units;
    int time;
  };
  const Case cases[] = {
      {L"01-02-15", 600, 37500},  // 600 x 62 + 15 x 20
      {L"00-00-00", 600, 0},
      {L"", 600, 0},
      {L"10-00-01", 600, 360020},
      {L"00-01-29", 30, 59},
      {L"00-01-29", 29, 0},       // no frames below 30 units per second
      {L"01-02-15", 0, 0},
      {L"01-02", 600, 37200},     // short: no frames
      {L"01", 600, 36000},
      {L"xx-02-15", 600, 1500},   // garbled minutes read as 0
      {L"01:02:15", 600, 37500},  // any separator
  };
  for (const Case& c : cases) EXPECT_EQ(TimeCodeToMovieTime(c.code, c.units), c.time) << c.code << " at " << c.units;
}

TEST(MovieTimeCode, FormatsTimesAsMinutesSecondsAndFrames) {
  struct Case {
    int time;
    int units;
    const wchar_t* code;
  };
  // Part frames are dropped: 599 / 20 gives frame 29. Times below zero read as zero.
  const Case cases[] = {
      {37500, 600, L"01-02-15"}, {0, 600, L"00-00-00"},   {-600, 600, L"00-00-00"}, {599, 600, L"00-00-29"},
      {600, 600, L"00-01-00"},   {59, 30, L"00-01-29"},   {37500, 29, L"00-00-00"}, {37500, 0, L"00-00-00"},
      {360020, 600, L"10-00-01"},
  };
  for (const Case& c : cases) {
    // The preset text shows that zero results are written, not left over.
    std::wstring code = L"unchanged";
    FormatTimeCode(c.time, code, c.units);
    EXPECT_EQ(code, c.code) << c.time << " at " << c.units;
  }
  EXPECT_EQ(TMovieWnd::GetTimeScale(), 600);
}

}  // namespace
