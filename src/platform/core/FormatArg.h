// One argument of the formatter, packed from a typed value.
//
// Integers keep their width and signedness after the language's promotions (anything
// narrower than 32 bits becomes a signed 32-bit value), floating values become double,
// texts are views of the caller's text (a null pointer is a view with no data), and any other
// pointer is kept as an address. A type that fits none of these does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace plat {

using FormatArg = std::variant<std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, double,
                               std::wstring_view, std::string_view, const void*>;

template <class T>
FormatArg MakeFormatArg(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_enum_v<D>) {
    return MakeFormatArg(static_cast<std::underlying_type_t<D>>(value));
  } else if constexpr (std::is_same_v<D, bool>) {
    return static_cast<std::int32_t>(value);
  } else if constexpr (std::is_integral_v<D>) {
    if constexpr (sizeof(D) < 4) {
      return static_cast<std::int32_t>(value);
    } else if constexpr (sizeof(D) == 4) {
      if constexpr (std::is_signed_v<D>) return static_cast<std::int32_t>(value);
      else return static_cast<std::uint32_t>(value);
    } else {
      if constexpr (std::is_signed_v<D>) return static_cast<std::int64_t>(value);
      else return static_cast<std::uint64_t>(value);
    }
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<double>(value);
  } else if constexpr (std::is_same_v<D, const wchar_t*> || std::is_same_v<D, wchar_t*>) {
    const wchar_t* p = value;
    return p ? std::wstring_view(p) : std::wstring_view();
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    const char* p = value;
    return p ? std::string_view(p) : std::string_view();
  } else if constexpr (std::is_convertible_v<const D&, std::wstring_view>) {
    return std::wstring_view(value);
  } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
    return std::string_view(value);
  } else if constexpr (std::is_pointer_v<D> && !std::is_function_v<std::remove_pointer_t<D>>) {
    return static_cast<const void*>(value);
  } else if constexpr (std::is_null_pointer_v<D>) {
    return static_cast<const void*>(nullptr);
  } else {
    static_assert(sizeof(D) == 0, "this type cannot be formatted");
  }
}

}  // namespace plat
