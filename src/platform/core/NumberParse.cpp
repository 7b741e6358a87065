/*
 * Parses integers and decimal numbers from wide text and reports how many characters were used.
 * Both integer forms share ParseInteger, which collects sign, 64-bit magnitude and an overflow
 * flag, and each then applies its own 32-bit limits. WcsToD copies the characters that form a
 * number into a narrow string and leaves the conversion to from_chars, which does not depend on
 * the locale. The count includes leading white space and the sign.
 */
#include "platform/core/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/CharClass.h"

namespace plat {
namespace {

int DigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'z') return c - L'a' + 10;
  if (c >= L'A' && c <= L'Z') return c - L'A' + 10;
  // Larger than any accepted base, so the digit loop stops at such a character.
  return 99;
}

struct ParsedInteger {
  bool negative = false;
  bool overflow = false;
  std::uint64_t magnitude = 0;
  std::size_t used = 0;
};

// Reads sign, prefix and digits; the magnitude saturates above 32 bits.
ParsedInteger ParseInteger(std::wstring_view text, int base) {
  ParsedInteger r;
  if (base != 0 && (base < 2 || base > 36)) return r;
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) r.negative = text[i++] == L'-';
  const bool hexPrefix = i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X');
  // The prefix is taken whether or not a digit follows; without one nothing was converted.
  if ((base == 0 || base == 16) && hexPrefix) {
    base = 16;
    i += 2;
  } else if (base == 0) {
    // The leading 0 is left in place and read as an octal digit, so "0" alone counts as a number
    // and "08" gives 0 with one character used.
    base = (i < text.size() && text[i] == L'0') ? 8 : 10;
  }
  const std::size_t firstDigit = i;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    // Once above 32 bits the magnitude no longer grows, so the 64-bit product cannot wrap. The
    // remaining digits are still passed over, so that used covers the whole number.
    if (r.magnitude > 0xFFFFFFFFull) {
      r.overflow = true;
      continue;
    }
    r.magnitude = r.magnitude * base + DigitValue(text[i]);
  }
  // Catches a value that crossed the limit on its last digit, such as 4294967296, which the check
  // inside the loop does not see.
  if (r.magnitude > 0xFFFFFFFFull) r.overflow = true;
  r.used = i > firstDigit ? i : 0;
  return r;
}

// The power of ten of the leading non-zero digit of a plain decimal number ("123" 2, "0.01" -2).
long DecimalOrder(const std::string& number) {
  const std::size_t ePos = number.find('e');
  const std::string mantissa = number.substr(0, ePos);
  long exponent = 0;
  if (ePos != std::string::npos) {
    const bool minus = number[ePos + 1] == '-';
    for (std::size_t k = ePos + 1; k < number.size(); ++k) {
      // Digits are no longer added once the exponent has reached 100000, so it stays below 1000000
      // and cannot overflow.
      if (number[k] >= '0' && number[k] <= '9' && exponent < 100000) exponent = exponent * 10 + (number[k] - '0');
    }
    if (minus) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
  if (firstNonZero == std::string::npos) return -100000;
  const long order = firstNonZero < point ? static_cast<long>(point - firstNonZero) - 1
                                          : -static_cast<long>(firstNonZero - point);
  return order + exponent;
}

}  // namespace

LONG WcsToL(std::wstring_view text, int base, std::size_t* used) {
  const ParsedInteger r = ParseInteger(text, base);
  if (used) *used = r.used;
  if (r.used == 0) return 0;
  if (r.negative) {
    if (r.overflow || r.magnitude > 0x80000000ull) return INT32_MIN;
    // Negated in 64 bits because 2147483648, the magnitude of the smallest value, does not fit in
    // a signed 32-bit number.
    return static_cast<LONG>(0 - static_cast<std::int64_t>(r.magnitude));
  }
  if (r.overflow || r.magnitude > 0x7FFFFFFFull) return INT32_MAX;
  return static_cast<LONG>(r.magnitude);
}

ULONG WcsToUL(std::wstring_view text, int base, std::size_t* used) {
  const ParsedInteger r = ParseInteger(text, base);
  if (used) *used = r.used;
  if (r.used == 0) return 0;
  if (r.overflow) return UINT32_MAX;
  const auto value = static_cast<ULONG>(r.magnitude);
  // Unsigned subtraction wraps, so "-4294967295" gives 1. An overflowing magnitude has returned
  // above and is not negated.
  return r.negative ? 0u - value : value;
}

double WcsToD(std::wstring_view text, std::size_t* used) {
  if (used) *used = 0;
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  std::string number;
  std::size_t mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) number.push_back(static_cast<char>(text[i]));
  if (i < text.size() && text[i] == L'.') {
    number.push_back('.');
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) number.push_back(static_cast<char>(text[i]));
  }
  if (mantissaDigits == 0) return 0.0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) exponent.push_back(static_cast<char>(text[j++]));
    const std::size_t expStart = j;
    for (; j < text.size() && IsDigit(text[j]); ++j) exponent.push_back(static_cast<char>(text[j]));
    // An "e" without digits after it is not part of the number: "1e+" gives 1 with used 1.
    if (j > expStart) {
      number += exponent;
      end = j;
    }
  }
  if (used) *used = end;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; tell overflow from underflow by the decimal order.
    value = DecimalOrder(number) < 0 ? 0.0 : HUGE_VAL;
  }
  // The sign was kept out of the string because from_chars accepts no leading plus; "-0" gives
  // negative zero.
  return negative ? -value : value;
}

int WToI(std::wstring_view text) { return WcsToL(text, 10); }

}  // namespace plat
