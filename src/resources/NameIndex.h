// The scanner of a library's name index "ResourceNames.h".
//
// The index is a C header of lines "#define NAME id // WORD". The scan knows no lines:
// after each "#" it skips the directive word, takes NAME up to white space, the id from
// the following run of letters and digits (its leading decimal digits; 0 otherwise), then
// skips to the next "/" and two bytes on, and takes WORD up to white space. Each token
// keeps at most kMaxToken bytes; a longer one is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace NameIndex {

inline constexpr std::size_t kMaxToken = 255;

using Sink = std::function<void(const std::wstring& name, const std::wstring& word, std::int32_t id)>;

void Scan(const std::uint8_t* bytes, std::size_t length, const Sink& sink);

// A word may name a folder inside the library only: not absolute, no drive, no "..".
bool IsSafeWord(const std::wstring& word);

}  // namespace NameIndex
