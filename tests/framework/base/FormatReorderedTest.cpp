/*
 * Checks formatting with numbered slots such as %{2}s, which lets a translated text use its values
 * in another order. Values are passed in the order of the slot numbers, while the output follows
 * the order in the text. FormatReorderedText takes the format directly; FormatReordered fetches it
 * from an application variable first. A false result comes with an empty output.
 */
#include "framework/base/FormatReordered.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/TestApp.h"

namespace {

TEST(FormatReordered, PlacesValuesWhereTheirSlotsStand) {
  struct Case {
    const wchar_t* format;
    const wchar_t* expected;
  };
  // Every case gets the same values, in slot order: a number, then a text.
  const Case cases[] = {
      {L"%{2}s has %{1}d points", L"Anna has 12 points"},
      {L"%{1}d then %{2}s", L"12 then Anna"},
      {L"[%{1}4d|%{2}-6s]", L"[  12|Anna  ]"},
      {L"100%% of %{2}s, %{1}d", L"100%% of Anna, 12"},
      {L"no conversions, 50%% off", L"no conversions, 50%% off"},
      {L"", L""},
      {L"%{1}d and again %{1}d", L"%{1}d and again 12"},
  };
  for (const Case& c : cases) {
    std::wstring out = L"old";
    EXPECT_TRUE(FormatReorderedText(out, c.format, 12, L"Anna")) << testing::PrintToString(std::wstring(c.format));
    EXPECT_EQ(out, c.expected);
  }
}

TEST(FormatReordered, SlotsWithoutAConversionTakeNoValue) {
  std::wstring out;
  // Slot 2 does not occur, so the second value goes to slot 3: values are dealt to the slots
  // present, by rising number.
  EXPECT_TRUE(FormatReorderedText(out, L"%{3}s after %{1}s", L"first", L"second"));
  EXPECT_EQ(out, L"second after first");
}

TEST(FormatReordered, AConversionWithoutASlotInBracesFails) {
  // One bad conversion fails the whole text. A slot number of two digits and a lone percent sign
  // count as bad too.
  for (const wchar_t* format : {L"%s", L"%{1s", L"%(1)s", L"Value: %d", L"%{10}s", L"50% off", L"%"}) {
    std::wstring out = L"old";
    EXPECT_FALSE(FormatReorderedText(out, format, 1, L"x")) << testing::PrintToString(std::wstring(format));
    EXPECT_EQ(out, L"");
  }
}

TEST(FormatReordered, MoreSlotsThanValuesShowTheMarker) {
  std::wstring out;
  EXPECT_TRUE(FormatReorderedText(out, L"%{1}s cannot open %{2}s (%{3}d)", L"Orvalis"));
  EXPECT_EQ(out, L"Orvalis cannot open (?) ((?))");
  EXPECT_TRUE(FormatReorderedText(out, L"File %{1}s not found"));
  EXPECT_EQ(out, L"File (?) not found");
}

TEST(FormatReordered, AValueOfTheWrongKindShowsTheMarker) {
  std::wstring out;
  EXPECT_TRUE(FormatReorderedText(out, L"%{1}s scored %{2}d", 7, L"Anna"));
  EXPECT_EQ(out, L"(?) scored (?)");
}

TEST(FormatReordered, AValueContainingABarStaysWhole) {
  std::wstring out;
  EXPECT_TRUE(FormatReorderedText(out, L"%{2}s / %{1}s", L"a|b", L"c"));
  EXPECT_EQ(out, L"c / a|b");
}

TEST(FormatReordered, StarWidthTakesItsValueInSlotOrder) {
  std::wstring out;
  // Slot 1 uses two values, 5 as the width and 42 as the number, so slot 2 gets the third.
  EXPECT_TRUE(FormatReorderedText(out, L"<%{2}s><%{1}*d>", 5, 42, L"x"));
  EXPECT_EQ(out, L"<x><   42>");
}

TEST(FormatReordered, TakesItsFormatTextFromTheNamedVariable) {
  TestApp app;
  app.Define({L"FILE_NOT_EXIST = \"The file %{1}s does not exist.\"", L"BAD = \"%s\""});
  std::wstring out;
  EXPECT_TRUE(FormatReordered(out, L"FILE_NOT_EXIST", L"C:\\Orvalis\\Data"));
  EXPECT_EQ(out, L"The file C:\\Orvalis\\Data does not exist.");
  // An unknown variable gives an empty format, which succeeds. Only the result tells it from the
  // bad format below, as both leave the output empty.
  EXPECT_TRUE(FormatReordered(out, L"NO_SUCH_VARIABLE", 1));
  EXPECT_EQ(out, L"");
  EXPECT_FALSE(FormatReordered(out, L"BAD", L"x"));
  EXPECT_EQ(out, L"");
}

}  // namespace
