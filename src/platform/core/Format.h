// The formatter: the platform's wide printf rules, type-checked.
//
// Conversions: %[flags][width][.precision][size]type with flags "-+ #0", width and
// precision as digits or '*', sizes hh h l ll L w I I32 I64 j z t, and the types
// c C d i o u x X e E f F g G p s S, and "%%". As on the platform, %s and %c are wide and
// %S and %C narrow (h forces narrow, l and w wide); here every text argument suits every
// string conversion. Integers are cut to the size of the conversion (%d: 32 bits, %hd: 16,
// %lld and %I64d: 64) and read as signed or unsigned by its type. Floating values print
// with the platform's rules: at most 17 significant digits rounded half up, exponents of at
// least three digits ("1.500000e+003"), infinities as "1.#INF" and NaN as "1.#QNAN" (in fixed and
// exponent form the word stands for the digits: "%f" gives "1.#INF00", "%.2f" "1.#J").
// With the '0' flag texts and characters are zero-padded too, as the platform does.
//
// A conversion whose argument is missing or of another kind (a number for %s, a text for
// %d, an integer for %f) writes kFormatMarker; the arguments are never read past their
// end. A conversion with an unknown type is copied as written. Width and precision are
// limited to kFormatMaxWidth so that format texts from data files cannot ask for huge output.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/FormatArg.h"

namespace plat {

inline constexpr std::wstring_view kFormatMarker = L"(?)";
inline constexpr int kFormatMaxWidth = 4096;

// Formats from a packed argument list; `used` (optional) receives how many were consumed.
std::wstring FormatList(std::wstring_view format, std::span<const FormatArg> args, std::size_t* used = nullptr);

template <class... Args>
std::wstring Format(std::wstring_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{MakeFormatArg(args)...};
  return FormatList(format, list);
}

}  // namespace plat
