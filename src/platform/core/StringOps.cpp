/*
 * String helpers with int positions and counts, where -1 means not found. Out-of-range positions
 * and counts are clamped to the text, so the slicing and editing functions don't throw for them.
 * Functions taking a non-const reference edit the string in place, and the trimming and case
 * functions return that same string so calls can be nested; those taking only views return new
 * strings.
 */
#include "platform/core/StringOps.h"

#include <algorithm>

#include "platform/core/CharClass.h"

namespace plat {
namespace {

// Capped at the largest int, so that the narrowing can't turn a huge size negative.
int Length(std::wstring_view s) { return static_cast<int>(std::min<std::size_t>(s.size(), 0x7FFFFFFF)); }

int Clamp(int v, int hi) { return std::clamp(v, 0, hi); }

// The library promises only the sign of a comparison, not its size; this reduces it to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

int Index(std::size_t pos) { return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos); }

}  // namespace

std::wstring Mid(std::wstring_view s, int first) { return Mid(s, first, Length(s)); }

// first is clamped before count, so len - first can't be negative, which std::clamp needs as its
// upper bound. Mid("abcd", 2, 5) has len 4, cuts count to 2 and gives "cd"; Mid("abcd", -1, 2)
// starts at 0 and gives "ab".
std::wstring Mid(std::wstring_view s, int first, int count) {
  const int len = Length(s);
  first = Clamp(first, len);
  count = Clamp(count, len - first);
  return std::wstring(s.substr(first, count));
}

std::wstring Left(std::wstring_view s, int count) { return std::wstring(s.substr(0, Clamp(count, Length(s)))); }

std::wstring Right(std::wstring_view s, int count) {
  const int len = Length(s);
  count = Clamp(count, len);
  return std::wstring(s.substr(len - count));
}

int Find(std::wstring_view s, wchar_t c, int start) {
  start = std::max(start, 0);
  if (start >= Length(s)) return -1;
  return Index(s.find(c, start));
}

int Find(std::wstring_view s, std::wstring_view sub, int start) {
  start = std::max(start, 0);
  // Unlike the character search, start may equal the length, because an empty sub matches there:
  // Find("abc", "", 3) is 3, and a start of 4 gives -1.
  if (start > Length(s)) return -1;
  return Index(s.find(sub, start));
}

int ReverseFind(std::wstring_view s, wchar_t c) { return Index(s.rfind(c)); }

int FindOneOf(std::wstring_view s, std::wstring_view set) { return Index(s.find_first_of(set)); }

std::wstring& TrimLeft(std::wstring& s) {
  const auto it = std::find_if_not(s.begin(), s.end(), IsSpace);
  s.erase(s.begin(), it);
  return s;
}

std::wstring& TrimRight(std::wstring& s) {
  const auto it = std::find_if_not(s.rbegin(), s.rend(), IsSpace);
  // base() of a reverse iterator points one past the character found, so that character stays.
  // With nothing but spaces it equals begin() and the whole string goes.
  s.erase(it.base(), s.end());
  return s;
}

std::wstring& Trim(std::wstring& s) { return TrimLeft(TrimRight(s)); }

std::wstring& TrimLeft(std::wstring& s, std::wstring_view set) {
  const std::size_t pos = s.find_first_not_of(set);
  // npos means every character is in the set, so all are erased. An empty set matches nothing and
  // leaves the text alone.
  s.erase(0, pos == std::wstring::npos ? s.size() : pos);
  return s;
}

std::wstring& TrimRight(std::wstring& s, std::wstring_view set) {
  const std::size_t pos = s.find_last_not_of(set);
  s.erase(pos == std::wstring::npos ? 0 : pos + 1);
  return s;
}

std::wstring& MakeUpper(std::wstring& s) {
  std::transform(s.begin(), s.end(), s.begin(), ToUpper);
  return s;
}

std::wstring& MakeLower(std::wstring& s) {
  std::transform(s.begin(), s.end(), s.begin(), ToLower);
  return s;
}

std::wstring UpperCase(std::wstring_view s) {
  std::wstring copy(s);
  return MakeUpper(copy);
}

std::wstring LowerCase(std::wstring_view s) {
  std::wstring copy(s);
  return MakeLower(copy);
}

int Compare(std::wstring_view a, std::wstring_view b) { return Sign(a.compare(b)); }

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t x = ToLower(a[i]);
    const wchar_t y = ToLower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With the common part equal, the shorter text sorts first: "ab" comes before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Replace(std::wstring& s, wchar_t oldChar, wchar_t newChar) {
  int count = 0;
  for (wchar_t& c : s) {
    if (c == oldChar) {
      c = newChar;
      ++count;
    }
  }
  return count;
}

int Replace(std::wstring& s, std::wstring_view oldText, std::wstring_view newText) {
  // An empty oldText would match without moving from forward, and the loop would never end.
  if (oldText.empty()) return 0;
  std::wstring out;
  int count = 0;
  std::size_t from = 0;
  // Matches are taken left to right without overlap, and inserted text is not searched again.
  // Replace("aaa", "aa", "b") matches at 0, resumes at 2, finds no more and appends the last "a",
  // giving "ba" and 1. s stays unchanged until the final move, so oldText and newText may view
  // into it.
  for (std::size_t pos = s.find(oldText); pos != std::wstring::npos; pos = s.find(oldText, from)) {
    out.append(s, from, pos - from).append(newText);
    from = pos + oldText.size();
    ++count;
  }
  if (count == 0) return 0;
  out.append(s, from, std::wstring::npos);
  s = std::move(out);
  return count;
}

int Remove(std::wstring& s, wchar_t c) {
  const auto removed = std::erase(s, c);
  return static_cast<int>(removed);
}

// A negative index inserts at the front and one past the end appends; the new length is returned.
int Insert(std::wstring& s, int index, std::wstring_view text) {
  s.insert(Clamp(index, Length(s)), text);
  return Length(s);
}

int Delete(std::wstring& s, int index, int count) {
  const int len = Length(s);
  index = Clamp(index, len);
  // Delete("abcd", 3, 9) cuts count to 1, leaves "abc" and returns 3. A negative count removes
  // nothing.
  s.erase(index, Clamp(count, len - index));
  return Length(s);
}

}  // namespace plat
