// Text at the boundaries of the program.
//
// Inside the program text is std::wstring. On Linux wchar_t holds a whole code point,
// so UTF-16 surrogate pairs read from files become one character and are split again
// when written; a lone surrogate is kept as it is so that bytes round-trip.
// 8-bit text is Windows-1252; the file system speaks UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// UTF-16 code units <-> wide text.
std::wstring FromUtf16(const std::u16string_view units);
std::u16string ToUtf16(std::wstring_view text);

// UTF-16LE bytes <-> wide text. An odd trailing byte is ignored.
std::wstring FromUtf16LE(const void* bytes, std::size_t byteCount);
std::vector<std::uint8_t> ToUtf16LE(std::wstring_view text);

// Windows-1252 <-> wide text. Characters without a Windows-1252 form become '?'.
std::wstring FromAnsi(std::string_view text);
std::string ToAnsi(std::wstring_view text);

// UTF-8 <-> wide text (file-system names, the environment, libraries).
// Invalid UTF-8 bytes are taken as Windows-1252 characters, so nothing is lost.
std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace plat
