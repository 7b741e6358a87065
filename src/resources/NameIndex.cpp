/*
 * Walks through raw bytes, picks out records that begin with '#' and hands a name, a word and a
 * number from each to the sink. All reading goes through one Scanner, whose position only moves
 * forward and stays within the length. IsSafeWord is a separate test that Scan does not apply.
 */
#include "resources/NameIndex.h"

#include <string_view>

#include "platform/core/Text.h"

namespace NameIndex {
namespace {

// The C locale's character classes.
bool IsSpace(std::uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAlnum(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Scanner {
  const std::uint8_t* bytes;
  std::size_t length;
  std::size_t i = 0;

  void SkipSpace() {
    while (i < length && IsSpace(bytes[i])) ++i;
  }
  template <class Pred>
  std::string Run(Pred inRun) {
    const std::size_t start = i;
    while (i < length && inRun(bytes[i])) ++i;
    // Only the returned text is cut to kMaxToken; the position has already passed the whole run.
    const std::size_t n = std::min(i - start, kMaxToken);
    return std::string(reinterpret_cast<const char*>(bytes + start), n);
  }
};

std::int32_t LeadingNumber(const std::string& token) {
  std::int64_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps the 64-bit value from overflowing. "12ab" gives 12, and a
    // token without leading digits gives 0.
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

void Scan(const std::uint8_t* bytes, std::size_t length, const Sink& sink) {
  Scanner s{bytes, length};
  while (s.i < length) {
    while (s.i < length && bytes[s.i] != '#') ++s.i;
    if (s.i >= length) break;
    ++s.i;
    s.Run([](std::uint8_t c) { return !IsSpace(c); });
    s.SkipSpace();
    const std::string name = s.Run([](std::uint8_t c) { return !IsSpace(c); });
    s.SkipSpace();
    const std::string id = s.Run(IsAlnum);
    while (s.i < length && bytes[s.i] != '/') ++s.i;
    // Skips the slash and the byte after it. Without a slash the position stays at the end, and
    // the sink still gets the record with an empty word.
    s.i = std::min(length, s.i + 2);
    s.SkipSpace();
    const std::string word = s.Run([](std::uint8_t c) { return !IsSpace(c); });
    sink(plat::FromAnsi(name), plat::FromAnsi(word), LeadingNumber(id));
  }
}

// Rejects "..", a leading slash or backslash and any colon; an empty word passes.
bool IsSafeWord(const std::wstring& word) {
  if (word.find(L"..") != std::wstring::npos) return false;
  if (!word.empty() && (word[0] == L'\\' || word[0] == L'/')) return false;
  if (word.find(L':') != std::wstring::npos) return false;
  return true;
}

}  // namespace NameIndex
