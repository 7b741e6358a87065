/*
 * Tests the string helpers and the character classes they are used with. Positions and counts are
 * signed, and values out of range are clamped or give -1 instead of failing. The trimming, case,
 * replacing and editing functions change the string they are given, so several tests carry one
 * string through a row of calls and depend on their order. The expected results are the same under
 * any locale.
 */
#include "platform/core/StringOps.h"

#include <gtest/gtest.h>

#include "platform/core/CharClass.h"

namespace {

using namespace plat;

TEST(StringOps, ExtractionClampsEveryOutOfRangeValue) {
  const std::wstring s = L"abcdef";
  EXPECT_EQ(Mid(s, 2), L"cdef");
  EXPECT_EQ(Mid(s, 2, 3), L"cde");
  // A negative start becomes 0 and the count stays 2; it is not shortened by the three positions
  // before the text.
  EXPECT_EQ(Mid(s, -3, 2), L"ab");
  EXPECT_EQ(Mid(s, 4, 100), L"ef");
  EXPECT_EQ(Mid(s, 6), L"");
  EXPECT_EQ(Mid(s, 99, 1), L"");
  EXPECT_EQ(Mid(s, 1, -1), L"");
  EXPECT_EQ(Left(s, 2), L"ab");
  EXPECT_EQ(Left(s, -1), L"");
  EXPECT_EQ(Left(s, 10), s);
  EXPECT_EQ(Right(s, 2), L"ef");
  EXPECT_EQ(Right(s, 10), s);
  EXPECT_EQ(Right(s, -2), L"");
}

TEST(StringOps, SearchesGiveMinusOneWhenNothingIsFound) {
  const std::wstring s = L"a;b;;c";
  EXPECT_EQ(Find(s, L';'), 1);
  EXPECT_EQ(Find(s, L';', 2), 3);
  EXPECT_EQ(Find(s, L';', -5), 1);
  // Position 6 is the end of the text, where a search finds nothing.
  EXPECT_EQ(Find(s, L';', 6), -1);
  EXPECT_EQ(Find(s, L";;"), 3);
  EXPECT_EQ(Find(s, L"x"), -1);
  // An empty text is found at the start position itself.
  EXPECT_EQ(Find(s, L"", 2), 2);
  EXPECT_EQ(Find(s, L"c", 7), -1);
  EXPECT_EQ(ReverseFind(s, L';'), 4);
  EXPECT_EQ(ReverseFind(s, L'z'), -1);
  // The earliest position in the text decides, not the order of the set: b at 2 comes before c at
  // 5.
  EXPECT_EQ(FindOneOf(s, L"cb"), 2);
}

TEST(StringOps, TrimRemovesWhiteSpaceOrTheGivenCharacters) {
  std::wstring s = L" \t\r\n text \n";
  EXPECT_EQ(Trim(s), L"text");
  s = L"  x  ";
  EXPECT_EQ(TrimLeft(s), L"x  ");
  s = L"  x  ";
  EXPECT_EQ(TrimRight(s), L"  x");
  s = L"\\\\path\\";
  EXPECT_EQ(TrimRight(s, L"\\"), L"\\\\path");
  // Works on what the line above left behind, so both ends are gone here.
  EXPECT_EQ(TrimLeft(s, L"\\"), L"path");
  s = L"   ";
  EXPECT_EQ(Trim(s), L"");
  s = L"\u00a0x";  // no-break space is not white space in the C locale
  EXPECT_EQ(Trim(s), L"\u00a0x");
}

TEST(StringOps, CaseRulesCoverAccentedLatinLetters) {
  struct Pair {
    wchar_t lower, upper;
  };
  const Pair pairs[] = {{L'a', L'A'},         {L'z', L'Z'},         {L'\u00e0', L'\u00c0'}, {L'\u00e9', L'\u00c9'},
                        {L'\u00fe', L'\u00de'}, {L'\u00ff', L'\u0178'}, {L'\u0101', L'\u0100'}, {L'\u0107', L'\u0106'},
                        {L'\u0142', L'\u0141'}, {L'\u0148', L'\u0147'}, {L'\u0151', L'\u0150'}, {L'\u0153', L'\u0152'},
                        {L'\u0161', L'\u0160'}, {L'\u017e', L'\u017d'}, {L'\u03b1', L'\u0391'}, {L'\u0436', L'\u0416'},
                        {L'\u0451', L'\u0401'}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(ToUpper(p.lower), p.upper) << static_cast<int>(p.lower);
    EXPECT_EQ(ToLower(p.upper), p.lower) << static_cast<int>(p.upper);
  }
  for (wchar_t c : {L'\u00df', L'\u00d7', L'\u00f7', L'\u0138', L'\u0149', L'1', L'-', L'\u4e00'}) {
    EXPECT_EQ(ToUpper(c), c) << static_cast<int>(c);
    EXPECT_EQ(ToLower(c), c) << static_cast<int>(c);
  }
  EXPECT_EQ(ToLower(L'\u0130'), L'i');
  EXPECT_EQ(ToUpper(L'\u0131'), L'I');
  std::wstring s = L"Fran\u00e7ais \u0152uvre stra\u00dfe";
  EXPECT_EQ(MakeUpper(s), L"FRAN\u00c7AIS \u0152UVRE STRA\u00dfE");
  EXPECT_EQ(MakeLower(s), L"fran\u00e7ais \u0153uvre stra\u00dfe");
}

TEST(StringOps, ComparisonsAreOrdinalWithOptionalCaseFolding) {
  // The result is exactly -1, 0 or 1, not just a sign, and a text that is the start of another
  // sorts before it.
  EXPECT_EQ(Compare(L"abc", L"abc"), 0);
  EXPECT_EQ(Compare(L"abc", L"abd"), -1);
  EXPECT_EQ(Compare(L"abc", L"ab"), 1);
  // Without folding the character codes decide, and B (0x42) is below a (0x61).
  EXPECT_EQ(Compare(L"B", L"a"), -1);
  EXPECT_EQ(CompareNoCase(L"\u00c9t\u00c9", L"\u00e9t\u00e9"), 0);
  EXPECT_EQ(CompareNoCase(L"ABC", L"abd"), -1);
  EXPECT_EQ(CompareNoCase(L"b", L"A"), 1);
  EXPECT_EQ(CompareNoCase(L"ab", L"ABC"), -1);
  EXPECT_EQ(CompareNoCase(L"[", L"a"), -1);  // '[' sorts before letters once they are lower case
}

TEST(StringOps, ReplaceAndEditing) {
  std::wstring s = L"aaa";
  // Matches are taken from the left and do not overlap: the first two letters become b, and the
  // third is left alone.
  EXPECT_EQ(Replace(s, L"aa", L"b"), 1);
  EXPECT_EQ(s, L"ba");
  s = L"x/y/z";
  EXPECT_EQ(Replace(s, L'/', L'\\'), 2);
  EXPECT_EQ(s, L"x\\y\\z");
  // An empty search text matches nothing, which also keeps the replacing from running forever.
  EXPECT_EQ(Replace(s, L"", L"q"), 0);
  EXPECT_EQ(Replace(s, L"\\", L""), 2);
  EXPECT_EQ(s, L"xyz");
  EXPECT_EQ(Remove(s, L'y'), 1);
  // Insert and Delete return the new length. Position 99 is moved to the end, giving "xz!", and -1
  // to the front, giving "<xz!".
  EXPECT_EQ(Insert(s, 99, L"!"), 3);
  EXPECT_EQ(Insert(s, -1, L"<"), 4);
  EXPECT_EQ(s, L"<xz!");
  EXPECT_EQ(Delete(s, 1, 99), 1);
  // A position behind the end removes nothing and returns the unchanged length.
  EXPECT_EQ(Delete(s, 5), 1);
  EXPECT_EQ(s, L"<");
}

TEST(CharClass, ClassesDoNotDependOnTheLocale) {
  EXPECT_TRUE(IsDigit(L'7'));
  EXPECT_FALSE(IsDigit(L'\u00b2'));
  EXPECT_TRUE(IsXDigit(L'f') && IsXDigit(L'F') && !IsXDigit(L'g'));
  for (wchar_t c : {L' ', L'\t', L'\n', L'\v', L'\f', L'\r'}) EXPECT_TRUE(IsSpace(c));
  EXPECT_FALSE(IsSpace(L'\u00a0'));
  for (wchar_t c : {L'a', L'Z', L'\u00df', L'\u00e9', L'\u0138', L'\u017f', L'\u03c2', L'\u0436'}) {
    EXPECT_TRUE(IsAlpha(c)) << static_cast<int>(c);
  }
  // The multiplication and division signs lie among the accented letters, so a test by range alone
  // would accept them.
  for (wchar_t c : {L'1', L'_', L'\u00d7', L'\u00f7', L'\u00a0', L'\u4e00'}) {
    EXPECT_FALSE(IsAlpha(c)) << static_cast<int>(c);
  }
  EXPECT_TRUE(IsAlnum(L'3') && IsAlnum(L'\u00c5'));
  EXPECT_TRUE(IsUpper(L'\u00c5') && !IsUpper(L'\u00e5') && IsLower(L'\u00e5') && !IsLower(L'\u00df'));
}

}  // namespace
