/*
 * Checks four small text and number helpers and the defaults of an options struct. The tests share
 * no state, so they can run in any order. For the first two helpers a table of inputs and expected
 * results holds the rules, and a failing row prints its input.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>

#include "framework/base/ErrorText.h"
#include "framework/text/LineBreaks.h"
#include "framework/base/NumberText.h"
#include "framework/drawing/TBlitOptions.h"

namespace {

TEST(ExpandLineBreaks, FollowsTheMarkerRules) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  };
  // A marker becomes a break only inside the text. At the start it stays as written, at the end it
  // comes out as /n with trailing blanks dropped, and a second marker directly after a break stays
  // too.
  const Case cases[] = {
      {L"one\\ntwo", L"one\ntwo"},
      {L"one/ntwo/nthree", L"one\ntwo\nthree"},
      {L"a\\nb/nc", L"a\nb\nc"},
      {L"line\\n", L"line/n"},
      {L"line/n  ", L"line/n"},
      {L"\\nstart", L"\\nstart"},
      {L"/nstart", L"/nstart"},
      {L"a\\n\\nb", L"a\n\\nb"},
      {L"no markers", L"no markers"},
      {L"", L""},
      {L"\\na/nb", L"\\na\nb"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandLineBreaks(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
}

TEST(RoundFloat, RoundsUpOnlyAboveAHalf) {
  struct Case {
    float x;
    int expected;
  };
  // An exact half goes down, and -2.7 gives -2, not -3. Values beyond int stop at its limits.
  const Case cases[] = {{0.5f, 0},   {2.5f, 2},     {2.51f, 3},  {-2.7f, -2}, {-0.5f, 0}, {66.7f, 67},
                        {12.5f, 12}, {99.99f, 100}, {0.0f, 0},   {1e10f, INT_MAX}, {-1e10f, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(RoundFloat(c.x), c.expected) << c.x;
  EXPECT_EQ(RoundFloat(std::nanf("")), 0);
}

TEST(IntToString, WritesDecimal) {
  EXPECT_EQ(IntToString(0), L"0");
  EXPECT_EQ(IntToString(-42), L"-42");
  EXPECT_EQ(IntToString(INT_MIN), L"-2147483648");
}

TEST(FormatLastError, GivesTheSystemTextInItsFrame) {
  const std::wstring text = FormatLastError(ENOENT);
  EXPECT_TRUE(text.starts_with(L"Last Error: ")) << testing::PrintToString(text);
  EXPECT_TRUE(text.ends_with(L"\n"));
  // The frame alone takes 13 characters, so at least two must come from the system.
  EXPECT_GT(text.size(), 14u);
  EXPECT_TRUE(FormatLastError(0xFFFFFFF0u).starts_with(L"Last Error: "));
}

TEST(TBlitOptions, DefaultsAreClippedMaskedDepthEight) {
  const TBlitOptions o;
  EXPECT_EQ(o.m_pKey, nullptr);
  EXPECT_EQ(o.m_iClip, 1);
  EXPECT_EQ(o.m_iReserved1, 0);
  EXPECT_EQ(o.m_iDepth, 8);
  EXPECT_EQ(o.m_iMirror, TBlitOptions::kMirrorNone);
  EXPECT_EQ(o.m_iMode, TBlitOptions::kModeMasked);
  EXPECT_EQ(o.m_iReserved2, 0);
}

}  // namespace
