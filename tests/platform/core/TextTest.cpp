/*
 * Checks the conversions between wide strings and UTF-16LE, code page 1252 and UTF-8, against
 * literal expected bytes.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, Utf16RoundTripIncludingSurrogatePairs) {
  const std::wstring text = L"caf\u00e9 \u20ac \U0001F600";
  const auto bytes = plat::ToUtf16LE(text);
  // Seven characters take one unit each and the last takes two, so nine units of two bytes make
  // 18.
  ASSERT_EQ(bytes.size(), 2u * 9);  // the emoji takes two units
  EXPECT_EQ(plat::FromUtf16LE(bytes.data(), bytes.size()), text);
}

TEST(Text, Cp1252MapsTheHighControlRange) {
  EXPECT_EQ(plat::FromAnsi("\x80\xe9\x9f"), L"\u20ac\u00e9\u0178");
  // U+4E00 has no byte in code page 1252 and becomes a question mark.
  EXPECT_EQ(plat::ToAnsi(L"\u20ac\u00e9\u4e00"), "\x80\xe9?");
}

TEST(Text, Utf8InvalidBytesFallBackToCp1252) {
  EXPECT_EQ(plat::FromUtf8("a\xc3\xa9"), L"a\u00e9");
  EXPECT_EQ(plat::FromUtf8("a\xe9z"), L"a\u00e9z");
  EXPECT_EQ(plat::ToUtf8(L"\u00e9\U0001F600"), "\xc3\xa9\xf0\x9f\x98\x80");
}

}  // namespace
