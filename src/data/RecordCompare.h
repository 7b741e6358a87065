// Comparisons shared by the record classes' CompareSortKeys.
#pragma once

#include <string_view>

#include "data/CDATABase.h"
#include "platform/core/CharClass.h"

// a - b for two unsigned keys, clamped to int so that a difference of 2^31 or more keeps
// its sign.
int KeyDifference(DWORD a, DWORD b);

// Both records' numeric keys; false unless each yields exactly count keys.
bool FetchNumericKeys(const CDATABase& a, const CDATABase& b, int count, CDWordArray& keysA,
                      CDWordArray& keysB);

// One numeric key each: this key minus the other's, else 0.
int CompareSingleNumericKey(const CDATABase& a, const CDATABase& b);

// count numeric keys each: the first difference of the keys in turn, else 0.
int CompareNumericKeys(const CDATABase& a, const CDATABase& b, int count);

// plat::ToLower, with the characters below U+00C0 (of which only A to Z change) folded in line.
inline wchar_t FoldCase(wchar_t c) {
  if (c < 0xC0) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 0x20) : c;
  return plat::ToLower(c);
}

// Two texts in the order of plat::CompareNoCase; equal characters need no case folding, so
// a long shared beginning costs no look-ups.
int CompareTextNoCase(std::wstring_view a, std::wstring_view b);

// count text keys each, compared in turn, without regard to case except for the keys whose
// bit is set in caseSensitiveMask (bit 0 the first key); the first difference decides.
int CompareTextKeys(const CDATABase& a, const CDATABase& b, int count, unsigned caseSensitiveMask = 0);

// Two numeric keys each: the parent's sorted position of the first keys (from the
// parent class's GetPosition; with bZeroKeyIsZero a key of 0 counts as position 0 without
// a look-up), then the second keys.
int CompareByParentPosition(const CDATABase& a, const CDATABase& b, int (*position)(int id),
                            bool bZeroKeyIsZero = true);
