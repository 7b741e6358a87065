/*
 * Replaces typographic marks one character for one, so the copy keeps the length and positions of
 * the input.
 */
#include "app/lessons/Typography.h"

std::wstring NormalizeTypography(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out) {
    switch (c) {
      case L'\u2013': c = L'-'; break;
      case L'\u201C':
      case L'\u201D': c = L'"'; break;
      case L'\u2019': c = L'\''; break;
      default: break;
    }
  }
  return out;
}
