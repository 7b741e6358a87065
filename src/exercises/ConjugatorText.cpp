/*
 * Tests, cuts and changes the case of words one wchar_t at a time, without any shared state. The
 * case-blind tests fold both sides with Lower, while the plain ones compare the letters as they
 * are. Prefix and suffix tests check the length before they cut, which keeps the substr positions
 * within the text.
 */
#include "exercises/ConjugatorText.h"

#include <cwctype>

namespace conjtext {

namespace {

// Upper to lower case: ASCII, Latin-1 (without the multiplication sign) and the pairs of
// Latin Extended-A (Œ œ and the like), independent of the C locale.
wchar_t Lower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  // In this block capitals are even up to 0x137, odd from 0x139 to 0x148 and even again from
  // 0x14A, so the parity test changes with the range: 0x152 becomes 0x153, but 0x139 becomes
  // 0x13A.
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return static_cast<wchar_t>(c + 1);
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return static_cast<wchar_t>(c + 1);
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return static_cast<wchar_t>(c + 1);
  // The small partner of this capital lies in Latin-1, outside the neighbouring pairs.
  if (c == 0x178) return 0xFF;
  return c;
}

// Runs the ranges of Lower backwards, with the parity tests swapped: 0x153 becomes 0x152. The
// division sign 0xF7 is left alone, and so is 0xDF, which lies below the Latin-1 range tested
// here.
wchar_t Upper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
  if (c >= 0x101 && c <= 0x137 && c % 2 == 1) return static_cast<wchar_t>(c - 1);
  if (c >= 0x13A && c <= 0x148 && c % 2 == 0) return static_cast<wchar_t>(c - 1);
  if (c >= 0x14B && c <= 0x177 && c % 2 == 1) return static_cast<wchar_t>(c - 1);
  if (c == 0xFF) return 0x178;
  return c;
}

}  // namespace

std::wstring ToUpper(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = Upper(c);
  return out;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// An empty prefix matches every text, the empty one included.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool EndsWith(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The length test also stops the unsigned subtraction from wrapping: "parler" with k = 2 gives
// "parl", with k = 6 or more an empty string.
std::wstring Minus(std::wstring_view text, std::size_t k) {
  return text.size() > k ? std::wstring(text.substr(0, text.size() - k)) : std::wstring();
}

bool IsVowel(wchar_t c) {
  static constexpr std::wstring_view kVowels =
      L"aeiouy\u00E0\u00E1\u00E2\u00E3\u00E4\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF"
      L"\u00F2\u00F3\u00F4\u00F5\u00F6\u00F9\u00FA\u00FB\u00FC\u00FD\u00FF";
  return c != 0 && kVowels.find(c) != std::wstring_view::npos;
}

// The two ends close in on each other and stop when they meet, so a text of white space only comes
// back empty.
std::wstring Trim(std::wstring_view text) {
  std::size_t from = 0;
  std::size_t to = text.size();
  while (from < to && std::iswspace(static_cast<wint_t>(text[from]))) ++from;
  while (to > from && std::iswspace(static_cast<wint_t>(text[to - 1]))) --to;
  return std::wstring(text.substr(from, to - from));
}

}  // namespace conjtext
