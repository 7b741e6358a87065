/*
 * Orders two records by the sort keys they report, as a negative, zero or positive int. The record
 * comparisons first fetch both key sets and give 0 when either count is not the expected one, so
 * such records count as equal; otherwise the first differing key decides.
 */
#include "data/RecordCompare.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/CharClass.h"
#include "platform/core/StringOps.h"

// The subtraction runs in 64 bits: 0 and 3000000000 give -3000000000, which is clamped to
// -INT_MAX.
int KeyDifference(DWORD a, DWORD b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
  if (d > INT_MAX) return INT_MAX;
  if (d < -INT_MAX) return -INT_MAX;
  return static_cast<int>(d);
}

bool FetchNumericKeys(const CDATABase& a, const CDATABase& b, int count, CDWordArray& keysA,
                      CDWordArray& keysB) {
  return a.GetSortKeys(&keysA, nullptr) == count && b.GetSortKeys(&keysB, nullptr) == count &&
         keysA.size() == static_cast<std::size_t>(count) && keysB.size() == static_cast<std::size_t>(count);
}

int CompareSingleNumericKey(const CDATABase& a, const CDATABase& b) { return CompareNumericKeys(a, b, 1); }

int CompareNumericKeys(const CDATABase& a, const CDATABase& b, int count) {
  CDWordArray ka, kb;
  if (!FetchNumericKeys(a, b, count, ka, kb)) return 0;
  for (int i = 0; i < count; ++i)
    if (const int d = KeyDifference(ka[i], kb[i])) return d;
  return 0;
}

int CompareTextNoCase(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  // Stops at the first pair that still differs after folding. If the shared length matches, the
  // shorter text comes first: "Ab" precedes "abc".
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const wchar_t x = FoldCase(a[i]);
    const wchar_t y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareTextKeys(const CDATABase& a, const CDATABase& b, int count, unsigned caseSensitiveMask) {
  CStringArray ka, kb;
  if (a.GetSortKeys(nullptr, &ka) != count || b.GetSortKeys(nullptr, &kb) != count ||
      ka.size() != static_cast<std::size_t>(count) || kb.size() != static_cast<std::size_t>(count))
    return 0;
  for (int i = 0; i < count; ++i) {
    // With a mask of 2, only the shift by i = 1 leaves bit 0 set, so the second key alone is
    // compared by case.
    const int r =
        (caseSensitiveMask >> i) & 1u ? plat::Compare(ka[i], kb[i]) : CompareTextNoCase(ka[i], kb[i]);
    if (r) return r;
  }
  return 0;
}

int CompareByParentPosition(const CDATABase& a, const CDATABase& b, int (*position)(int id),
                            bool bZeroKeyIsZero) {
  CDWordArray ka, kb;
  if (!FetchNumericKeys(a, b, 2, ka, kb)) return 0;
  const auto pos = [&](DWORD id) { return id == 0 && bZeroKeyIsZero ? 0 : position(static_cast<int>(id)); };
  // The second keys count only when both positions are equal, as for two records with the same
  // parent.
  if (const int d = pos(ka[0]) - pos(kb[0])) return d;
  return KeyDifference(ka[1], kb[1]);
}
