/*
 * Turns the text of record fields into numbers, trimmed strings, frame counts and resource names,
 * without keeping any state between calls.
 */
#include "data/TextFieldScan.h"

#include <utility>

#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"
#include "platform/core/StringOps.h"

DWORD ScanUnsigned(std::wstring_view text) { return plat::WcsToUL(text); }

int ScanSigned(std::wstring_view text) { return plat::WcsToL(text); }

std::wstring TrimText(std::wstring_view text) {
  std::wstring trimmed(text);
  plat::Trim(trimmed);
  return trimmed;
}

std::wstring DerivedResourceName(std::wstring_view prefix, std::wstring_view key1,
                                 std::wstring_view key, wchar_t letter, int id) {
  std::wstring name(prefix);
  // A key of two characters or fewer is used whole, which also keeps size() - 2 from wrapping
  // below zero.
  name += key1.size() > 2 ? key1.substr(key1.size() - 2) : key1;
  name += L'_';
  name += key;
  name += letter;
  // Four digits is a minimum: 7 becomes 0007, while 12345 keeps all five.
  name += plat::Format(L"%04u", static_cast<unsigned>(id));
  return name;
}

int TimeCodeToFrames(std::wstring_view text, int factor) {
  if (text.size() < 8) return 0;
  // The characters at positions 2 and 5 are skipped unchecked. For 01:02:03 and factor 1 the
  // result is (62 * 30 + 3) * 1 = 1863.
  const int minutes = ScanSigned(text.substr(0, 2));
  const int seconds = ScanSigned(text.substr(3, 2));
  const int frames = ScanSigned(text.substr(6, 2));
  return ((minutes * 60 + seconds) * 30 + frames) * factor;
}

bool DecodeCodedId(std::wstring_view text, std::wstring_view kindPrefix, std::wstring& value) {
  // The length check comes first and covers every index read below.
  if (text.size() < 13 || text[12] != kCodedIdMarker) return false;
  std::wstring decoded(kindPrefix);
  decoded += (text[5] == L'V' && text[6] == L'S') ? L"VS_" : L"ST_";
  decoded += text.substr(1, 11);
  value = std::move(decoded);  // text may be a view of value
  return true;
}

void StripCodedIdMarkers(std::wstring& text) {
  if (!text.empty() && text.front() == kCodedIdMarker) text.erase(0, 1);
  // Emptiness is tested again because a text of one marker is already empty here.
  if (!text.empty() && text.back() == kCodedIdMarker) text.pop_back();
}
