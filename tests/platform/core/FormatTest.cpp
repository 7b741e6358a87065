/*
 * Checks a printf-style formatter that takes its arguments as a list of tagged values, against
 * output fixed in tables. Args packs typed C++ values into that list, a Case joins it with a
 * format and the expected text, and one parameterised test runs the tables for integers, floats,
 * texts and mismatches. The tests after the tables use the variadic Format call, the count of
 * consumed arguments and the cap on widths. Because each value carries its kind, a conversion that
 * does not fit its argument gives a marker in the output instead of misreading memory.
 */
#include "platform/core/Format.h"
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using plat::Format;
using plat::FormatArg;

struct Case {
  const wchar_t* format;
  std::vector<FormatArg> args;
  const wchar_t* expected;
};

// Packs each value by its static type, so the type of a literal in the tables matters: 3 is an
// integer and %f refuses it, while 3.0 is accepted.
template <class... A>
std::vector<FormatArg> Args(const A&... a) {
  return {plat::MakeFormatArg(a)...};
}

// The test library finds this through argument-dependent lookup, so it has to stay in the
// namespace of Case. It shows the format in failure messages in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << plat::ToUtf8(c.format); }

class FormatTable : public testing::TestWithParam<Case> {};

// Integer conversions cut the value to the size the format names. %hd of 70000 keeps 16 bits,
// 70000 - 65536 = 4464; %hhd of 200 gives 200 - 256 = -56; %d of 0x100000005 keeps the low 32
// bits, 5.
TEST_P(FormatTable, MatchesThePlatform) {
  const Case& c = GetParam();
  EXPECT_EQ(plat::FormatList(c.format, c.args), c.expected);
}

// A signed 32-bit value, so that %u has to reinterpret its bits as 4294967295.
const std::int32_t kMinus1 = -1;

// Results of the platform's wide printf for the same format and arguments.
INSTANTIATE_TEST_SUITE_P(Integers, FormatTable, testing::Values(
    Case{L"%d", Args(42), L"42"},
    Case{L"%i|%d", Args(-7, 0), L"-7|0"},
    Case{L"%5d|%-5d|%05d", Args(42, 42, 42), L"   42|42   |00042"},
    Case{L"%+d|% d|%+d", Args(5, 5, -5), L"+5| 5|-5"},
    Case{L"%.3d|%.0d|%5.3d", Args(7, 0, -7), L"007|| -007"},
    Case{L"%05.3d", Args(7), L"  007"},
    Case{L"%u", Args(kMinus1), L"4294967295"},
    Case{L"%x|%X|%#x|%#X|%#x", Args(255, 255, 255, 255, 0), L"ff|FF|0xff|0XFF|0"},
    Case{L"%o|%#o|%#o", Args(8, 8, 0), L"10|010|0"},
    Case{L"%hd|%hu|%hhd", Args(70000, -1, 200), L"4464|65535|-56"},
    Case{L"%d", Args(std::int64_t{0x100000005}), L"5"},
    Case{L"%I64d|%lld|%I64u", Args(std::int64_t{-1}, INT64_MIN, std::uint64_t{18446744073709551615u}),
         L"-1|-9223372036854775808|18446744073709551615"},
    Case{L"%ld|%lu|%I32d", Args(INT32_MIN, 3000000000u, 12), L"-2147483648|3000000000|12"},
    Case{L"%08X", Args(0xBEEFu), L"0000BEEF"},
    Case{L"%*d|%-*d|%.*d", Args(4, 1, 4, 2, 3, 3), L"   1|2   |003"},
    Case{L"%*d", Args(-4, 1), L"1   "},
    Case{L"100%%", Args(), L"100%"}));

INSTANTIATE_TEST_SUITE_P(Floats, FormatTable, testing::Values(
    Case{L"%f|%.2f|%.0f", Args(3.14159, 3.14159, 2.5), L"3.141590|3.14|3"},
    Case{L"%.0f|%.0f|%.2f", Args(0.5, 1.5, 0.125), L"1|2|0.13"},
    Case{L"%.2f|%.1f|%.3f", Args(2.675, 0.05, -0.0005), L"2.67|0.1|-0.001"},
    Case{L"%8.3f|%-8.3f|%08.3f|%+.1f", Args(3.14159, 3.14159, -3.14159, 2.0), L"   3.142|3.142   |-003.142|+2.0"},
    Case{L"%.20f", Args(0.1), L"0.10000000000000001000"},
    Case{L"%f", Args(1e20), L"100000000000000000000.000000"},
    Case{L"%#.0f|%.0f", Args(3.0, 999.5), L"3.|1000"},
    Case{L"%e|%E|%.2e", Args(1500.0, 0.00015, 9.999), L"1.500000e+003|1.500000E-004|1.00e+001"},
    Case{L"%e|%.0e|%#.0e", Args(0.0, 5.0, 5.0), L"0.000000e+000|5e+000|5.e+000"},
    Case{L"%g|%g|%g|%g", Args(100000.0, 1000000.0, 0.0001, 0.00001), L"100000|1e+006|0.0001|1e-005"},
    Case{L"%g|%g|%G|%#g", Args(0.0, 3.5, 1e-10, 3.5), L"0|3.5|1E-010|3.50000"},
    Case{L"%.3g|%.0g|%10.4g", Args(3.14159, 2.5, 123456.0), L"3.14|3|1.235e+005"},
    Case{L"%f|%f|%5.1f", Args(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan("")),
         L"1.#INF00|-1.#INF00|  1.$"},
    Case{L"%g|%G|%g|%e|%E", Args(std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::nan(""), std::numeric_limits<double>::infinity(), std::nan("")),
         L"1.#INF|-1.#INF|1.#QNAN|1.#INF00e+000|1.#QNAN0E+000"},
    Case{L"%.0f|%.2f|%.3f|%.4f|%.2f|%#.0f|%10f", Args(std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity(), std::nan(""),
                                                      std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity()),
         L"1|1.#J|1.#IO|1.#INF|1.#R|1.|  1.#INF00"},
    Case{L"%f", Args(-0.0), L"-0.000000"}));

// %s takes wide text and %S narrow text, whose bytes are read as Windows-1252, so 80 becomes the
// euro sign. A view without data prints "(null)". Inserted text is not scanned again, so a "%d"
// within an argument stays as it is.
INSTANTIATE_TEST_SUITE_P(Texts, FormatTable, testing::Values(
    Case{L"%s|%S|%ls|%hs|%ws", Args(L"wide", "narrow", L"l", "h", L"w"), L"wide|narrow|l|h|w"},
    Case{L"[%6s][%-6s][%.2s][%06s]", Args(L"ab", L"ab", L"abcdef", L"ab"), L"[    ab][ab    ][ab][0000ab]"},
    Case{L"%s|%S", Args(std::wstring_view(), std::string_view()), L"(null)|(null)"},
    Case{L"%S", Args("caf\xe9 \x80"), L"caf\u00e9 \u20ac"},
    Case{L"%c%C%lc%hc|%3c", Args(L'\u00e9', 'x', L'\u0152', '\x80', L'z'), L"\u00e9x\u0152\u20ac|  z"},
    Case{L"%s", Args(L"%d stays"), L"%d stays"}));

// A missing argument or one of the wrong kind prints "(?)". The wrong one is still used up: in
// "%s|%d" with 1.5 and 7, the second conversion gets 7. A width star that meets text spoils its
// whole conversion. Unknown or cut-off conversions are copied unchanged, and so is %n, which
// stores nothing.
INSTANTIATE_TEST_SUITE_P(Mismatches, FormatTable, testing::Values(
    Case{L"a%db%sc", Args(), L"a(?)b(?)c"},
    Case{L"%d %d %d", Args(1), L"1 (?) (?)"},
    Case{L"%s", Args(42), L"(?)"},
    Case{L"%d|%f|%c", Args(L"text", 3, 1.0), L"(?)|(?)|(?)"},
    Case{L"%s|%d", Args(1.5, 7), L"(?)|7"},
    Case{L"%*d", Args(L"w", 5), L"(?)"},
    Case{L"%*d", Args(5), L"(?)"},
    Case{L"%y|%5|%", Args(1), L"%y|%5|%"},
    Case{L"%n", Args(1), L"%n"}));

TEST(Format, PacksTypedArgumentsOfEveryKind) {
  const std::wstring wide = L"w";
  const std::string narrow = "n";
  const wchar_t* nullText = nullptr;
  enum Colour { kRed = 3 };
  // The enumerator prints as 3, the size as 9 and true as 1, which run together as "391".
  EXPECT_EQ(Format(L"%s%S%s%d%u%d%c", wide, narrow, nullText, kRed, std::size_t{9}, true, L'!'),
            L"wn(null)391!");
  // The unsigned char widens to 250 and does not turn into -6.
  EXPECT_EQ(Format(L"%hd %d", static_cast<short>(-3), static_cast<unsigned char>(250)), L"-3 250");
  EXPECT_EQ(Format(L"%.1f", 2.25f), L"2.3");
  EXPECT_EQ(Format(L"plain"), L"plain");
}

TEST(Format, PointerPrintsAsHexDigitsOfItsWidth) {
  // The digits fill the pointer's full width without a prefix: with 8-byte pointers that is 16
  // digits, 13 zeros and then ABC.
  const auto* p = reinterpret_cast<const void*>(std::uintptr_t{0xABC});
  EXPECT_EQ(Format(L"%p", p), std::wstring(2 * sizeof(void*) - 3, L'0') + L"ABC");
}

TEST(Format, ReportsHowManyArgumentsWereUsed) {
  const std::vector<FormatArg> args{1, 2, 3};
  std::size_t used = 0;
  // The star takes the first argument as width 2 and %d takes the second, so "2" already fills its
  // field and two arguments are used.
  EXPECT_EQ(plat::FormatList(L"%*d", args, &used), L"2");
  EXPECT_EQ(used, 2u);
  // The fourth conversion finds nothing left, and the count stays at the three that existed.
  EXPECT_EQ(plat::FormatList(L"%d%d%d%d", args, &used), L"123(?)");
  EXPECT_EQ(used, 3u);
}

TEST(Format, HugeWidthsFromDataAreCapped) {
  EXPECT_EQ(Format(L"%999999999d", 1).size(), static_cast<std::size_t>(plat::kFormatMaxWidth));
  // The capped precision counts only the digits after the point; "1." adds the two extra
  // characters.
  EXPECT_EQ(Format(L"%.999999999f", 1.0).size(), static_cast<std::size_t>(plat::kFormatMaxWidth) + 2);
}

}  // namespace
