// Text helpers of the conjugation engine: case-blind comparison over the Latin letters the
// four course languages use, and cutting letters off a word.
#pragma once

#include <string>
#include <string_view>

namespace conjtext {

std::wstring ToUpper(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);
bool EndsWith(std::wstring_view text, std::wstring_view suffix);
bool StartsWith(std::wstring_view text, std::wstring_view prefix);
// The text without its last k letters; empty when it is shorter.
std::wstring Minus(std::wstring_view text, std::size_t k);
// The letter passes the vowel test (lower-case a e i o u y and their accented forms).
bool IsVowel(wchar_t c);
// Trims white space at both ends.
std::wstring Trim(std::wstring_view text);

}  // namespace conjtext
