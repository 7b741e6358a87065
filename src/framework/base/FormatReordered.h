// The reordering formatter: messages whose format text places its values in any order.
//
// FormatReordered takes its format text from the text variable of that name (GetAppString);
// a missing variable gives an empty format text, so an empty result and true.
//
// A conversion is written "%{n}" followed by the rest of a printf conversion ("%{2}s",
// "%{1}5.1f"): n is the value's slot. Values are passed in ascending slot order whatever
// order the text uses them in; each conversion is formatted with the platform formatter.
// Literal text is copied as it stands, "%%" included. When two conversions name the same
// slot the later one is used and the earlier one stays in the text as written.
//
// A conversion that is not written with a slot in braces makes the call fail: false and an
// empty result. A conversion left without a value, or given a value of another kind, shows
// the formatter's marker "(?)"; values are never read past their end.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "framework/base/AppVariables.h"
#include "platform/core/Format.h"

bool FormatReorderedText(std::wstring& out, std::wstring_view formatText, std::span<const plat::FormatArg> values);

template <class... Values>
bool FormatReorderedText(std::wstring& out, std::wstring_view formatText, const Values&... values) {
  const std::array<plat::FormatArg, sizeof...(Values)> list{plat::MakeFormatArg(values)...};
  return FormatReorderedText(out, formatText, std::span<const plat::FormatArg>(list));
}

template <class... Values>
bool FormatReordered(std::wstring& out, std::wstring_view variableName, const Values&... values) {
  return FormatReorderedText(out, GetAppString(variableName), values...);
}
