/*
 * Pins the results of the arithmetic, number parsing and random functions to exact values, mostly
 * through tables of input and expected output. The parsing tables also check how many characters
 * were used, since callers may continue from that point. The random test depends on its order of
 * calls, because each draw moves the generator of the calling thread forward.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <thread>

#include "platform/core/MulDiv.h"
#include "platform/core/NumberParse.h"
#include "platform/core/Random.h"

namespace {

using namespace plat;

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne) {
  struct Case {
    int a, b, c, expected;
  };
  // Halves move away from zero: -5 * 1 / 2 is -2.5 and gives -3. The product may exceed 32 bits as
  // long as the quotient fits, as with INT_MAX * INT_MAX / INT_MAX. INT_MIN / -1 and 65536 * 65536
  // / 2 are both 2147483648, one too large, and give -1. That is also the honest result of -1 * 1
  // / 2, so -1 alone does not prove a failure.
  const Case cases[] = {
      {1, 1, 2, 1},       {-1, 1, 2, -1},     {-5, 1, 2, -3},    {3, 1, -2, -2},       {10, 7, 3, 23},
      {10, 8, 3, 27},     {-10, 8, 3, -27},   {12, 96, 72, 16},  {0, 5, 7, 0},         {5, 3, 0, -1},
      {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, 1, -1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN}, {65536, 65536, 2, -1}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(NumberParse, IntegersFollowTheRunTimeRules) {
  struct Case {
    const wchar_t* text;
    int base;
    LONG value;
    std::size_t used;
  };
  // A prefix without a hex digit behind it uses nothing in base 16 or 0, while bases 10 and 8 read
  // the zero and stop at the x. Values out of range are clamped, yet all their digits count as
  // used.
  const Case cases[] = {
      {L"123", 10, 123, 3},          {L"  \t-42xyz", 10, -42, 6},  {L"+7", 10, 7, 2},
      {L"abc", 10, 0, 0},            {L"-", 10, 0, 0},             {L"", 10, 0, 0},
      {L"007", 10, 7, 3},            {L"ff", 16, 255, 2},          {L"0x1A", 16, 26, 4},
      {L"0xg", 16, 0, 0},            {L"0x1A", 10, 0, 1},          {L"0x10", 0, 16, 4},
      {L"0x", 16, 0, 0},             {L"0x", 0, 0, 0},             {L" -0x", 16, 0, 0},
      {L"0x", 10, 0, 1},             {L"0x", 8, 0, 1},             {L"0X7", 16, 7, 3},
      {L"010", 0, 8, 3},             {L"99999999999", 10, INT32_MAX, 11}, {L"-99999999999", 10, INT32_MIN, 12},
      {L"2147483648", 10, INT32_MAX, 10}, {L"-2147483648", 10, INT32_MIN, 11}, {L"12", 1, 0, 0},
      {L"\u00a012", 10, 0, 0}};
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a call that leaves it unset fails.
    std::size_t used = 99;
    EXPECT_EQ(WcsToL(c.text, c.base, &used), c.value) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(used, c.used) << testing::PrintToString(std::wstring(c.text));
  }
  // A minus sign wraps around, whereas 4294967296 is clamped; both end at the same maximum.
  EXPECT_EQ(WcsToUL(L"-1", 10), 4294967295u);
  EXPECT_EQ(WcsToUL(L"4294967296", 10), 4294967295u);
  EXPECT_EQ(WcsToUL(L" FFFFFFFF", 16), 4294967295u);
  EXPECT_EQ(WToI(L" 12px"), 12);
}

TEST(NumberParse, DoublesFollowTheRunTimeRules) {
  struct Case {
    const wchar_t* text;
    double value;
    std::size_t used;
  };
  // An exponent without digits is left unread, so "1e+" uses one character. "  -2.25e2x" uses 9,
  // the two blanks included.
  const Case cases[] = {{L"1.5", 1.5, 3},         {L"  -2.25e2x", -225.0, 9}, {L".5", 0.5, 2},
                        {L"5.", 5.0, 2},          {L"1e", 1.0, 1},            {L"1e+", 1.0, 1},
                        {L"abc", 0.0, 0},         {L".", 0.0, 0},             {L"+3,5", 3.0, 2},
                        {L"1e-400", 0.0, 6},      {L"1e400", HUGE_VAL, 5},    {L"-1e400", -HUGE_VAL, 6},
                        {L"0.000001e-400", 0.0, 13}, {L"inf", 0.0, 0}};
  for (const Case& c : cases) {
    std::size_t used = 99;
    EXPECT_EQ(WcsToD(c.text, &used), c.value) << testing::PrintToString(std::wstring(c.text));
    EXPECT_EQ(used, c.used) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST(Random, FollowsThePlatformGeneratorPerThread) {
  plat::srand(1);
  const int seeded1[] = {41, 18467, 6334, 26500, 19169};
  for (int expected : seeded1) EXPECT_EQ(plat::rand(), expected);
  plat::srand(0);
  EXPECT_EQ(plat::rand(), 38);
  int other = 0;
  // The main thread was seeded with 0 just before, so 41 shows that the seed is not shared.
  std::thread([&] { other = plat::rand(); }).join();
  EXPECT_EQ(other, 41);  // a fresh thread starts as if seeded with 1
  plat::srand(12345);
  for (int i = 0; i < 1000; ++i) {
    const int v = plat::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, kRandMax);
  }
}

}  // namespace
