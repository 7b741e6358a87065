/*
 * Orders dictionary words by folded letters, so case and common accents do not affect the result.
 * CompareDictionaryWords walks both words in step, reducing each character to 8 bits and folding
 * it, until a pair differs or a word ends.
 */
#include "screens/home/dictionary/DictionaryOrder.h"

#include <string_view>

#include "platform/core/Text.h"

namespace {

// The Windows-1252 value of a character: Latin-1 characters are their own, the few others of
// the code page (œ, Œ, Š...) take theirs, anything else keeps its low 8 bits.
unsigned EightBit(wchar_t ch) {
  if (static_cast<unsigned>(ch) < 256) return static_cast<unsigned>(ch);
  const std::string ansi = plat::ToAnsi(std::wstring_view(&ch, 1));
  if (ansi.size() == 1 && ansi[0] != '?') return static_cast<unsigned char>(ansi[0]);
  return static_cast<unsigned>(ch) & 0xFF;
}

// Only a first character ¿ or ¡ is skipped, so "¿qué" is compared as "qué".
std::size_t SkipOpeningMark(const std::wstring& word) {
  return !word.empty() && (word[0] == L'\u00BF' || word[0] == L'\u00A1') ? 1 : 0;
}

}  // namespace

// Works on Windows-1252 values and ignores higher bits. É (201) becomes 'e' (101), just as 'E' and
// 'e' do, and ß (223) counts as a single 's'.
unsigned FoldDictionaryChar(unsigned value) {
  value &= 0xFF;
  if (value >= 'A' && value <= 'Z') return value + 32;
  if ((value >= 192 && value <= 196) || (value >= 224 && value <= 228)) return 'a';
  if (value == 199 || value == 231) return 'c';
  if ((value >= 200 && value <= 203) || (value >= 232 && value <= 235)) return 'e';
  if ((value >= 204 && value <= 207) || (value >= 236 && value <= 239)) return 'i';
  if (value == 209 || value == 241) return 'n';
  if (value == 156 || (value >= 210 && value <= 214) || (value >= 242 && value <= 246)) return 'o';
  if ((value >= 217 && value <= 220) || (value >= 249 && value <= 252)) return 'u';
  if (value == 223) return 's';
  return value;
}

// Only the sign of the result matters: negative puts a first. Zero does not mean identical texts,
// as "El" and "él" also give 0.
int CompareDictionaryWords(const std::wstring& a, const std::wstring& b) {
  std::size_t i = SkipOpeningMark(a);
  std::size_t j = SkipOpeningMark(b);
  for (;; ++i, ++j) {
    if (i >= a.size() || j >= b.size()) {
      // An ended word counts as 0, so a prefix comes first: "casa" against "casas" gives 0 - 115.
      // Two words ending together give 0.
      const int left = i < a.size() ? static_cast<int>(a[i]) : 0;
      const int right = j < b.size() ? static_cast<int>(b[j]) : 0;
      return left - right;
    }
    const auto left = static_cast<int>(FoldDictionaryChar(EightBit(a[i])));
    const auto right = static_cast<int>(FoldDictionaryChar(EightBit(b[j])));
    if (left != right) return left - right;
  }
}
