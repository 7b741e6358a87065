// Number parsers with the C run-time's wcstol, wcstoul and wcstod rules, independent of the
// process locale. Leading white space is skipped, then an optional sign; parsing stops at
// the first character that does not fit. `used` (optional) receives the number of
// characters consumed, 0 when no number was found (the result is then 0).
//
// long is 32 bits on the platform, so the integer forms give 32-bit results: an overflow
// gives the largest or smallest value (LONG_MAX, LONG_MIN, ULONG_MAX).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/WinTypes.h"

namespace plat {

// base 0 chooses 8, 10 or 16 from the prefix ("0", none, "0x"); base 16 accepts "0x".
// Bases 2 to 36 are accepted; any other base parses nothing.
LONG WcsToL(std::wstring_view text, int base = 10, std::size_t* used = nullptr);
// A minus sign negates the value in 32 bits ("-1" gives 4294967295).
ULONG WcsToUL(std::wstring_view text, int base = 10, std::size_t* used = nullptr);
// Decimal digits with an optional fraction and exponent; out of range gives +-HUGE_VAL or 0.
double WcsToD(std::wstring_view text, std::size_t* used = nullptr);

// _wtoi: WcsToL in base 10.
int WToI(std::wstring_view text);

}  // namespace plat
