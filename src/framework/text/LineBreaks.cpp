/*
 * Cuts the text at one marker after another, moving finished pieces into the result and searching
 * the rest again.
 */
#include "framework/text/LineBreaks.h"

#include <algorithm>

#include "platform/core/CharClass.h"
#include "platform/core/StringOps.h"

namespace {

// The first backslash-n above position 0, else the first slash-n above 0, else -1.
int NextMarker(const std::wstring& text) {
  const int backslash = plat::Find(text, L"\\n");
  if (backslash > 0) return backslash;
  const int slash = plat::Find(text, L"/n");
  return slash > 0 ? slash : -1;
}

}  // namespace

std::wstring ExpandLineBreaks(const std::wstring& text) {
  const int first = NextMarker(text);
  if (first < 0) return text;
  std::wstring result = plat::Left(text, first);
  std::wstring rest = plat::Mid(text, first + 2);
  // Blanks alone after the first marker count as the end of the text and are dropped.
  if (std::all_of(rest.begin(), rest.end(), plat::IsSpace)) return result + L"/n";
  for (int next = NextMarker(rest); next > 0; next = NextMarker(rest)) {
    result += L'\n';
    result += plat::Left(rest, next);
    rest = plat::Mid(rest, next + 2);
  }
  // The rest is empty when the last of several markers ended the text; that marker adds no line
  // feed.
  if (!rest.empty()) result += L'\n' + rest;
  return result;
}
