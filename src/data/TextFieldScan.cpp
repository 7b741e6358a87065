#include "data/TextFieldScan.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

bool IsCSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Skips white space and reads a sign and the digits; the magnitude saturates like the C
// run-time's 64-bit conversions.
struct ScannedNumber {
  bool negative = false;
  bool overflow = false;
  std::uint64_t magnitude = 0;
};

ScannedNumber Scan(std::wstring_view text) {
  ScannedNumber n;
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) n.negative = text[i++] == L'-';
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - L'0');
    if (n.magnitude > (kMax - digit) / 10) n.overflow = true;
    if (!n.overflow) n.magnitude = n.magnitude * 10 + digit;
  }
  return n;
}

}  // namespace

DWORD ScanUnsigned(std::wstring_view text) {
  const ScannedNumber n = Scan(text);
  if (n.overflow) return 0xFFFFFFFFu;
  const std::uint64_t v = n.negative ? (0 - n.magnitude) : n.magnitude;
  return static_cast<DWORD>(v);
}

int ScanSigned(std::wstring_view text) {
  const ScannedNumber n = Scan(text);
  constexpr std::uint64_t kLongMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::int64_t v;
  if (!n.negative)
    v = (n.overflow || n.magnitude > kLongMax) ? std::numeric_limits<std::int64_t>::max()
                                               : static_cast<std::int64_t>(n.magnitude);
  else
    v = (n.overflow || n.magnitude > kLongMax + 1) ? std::numeric_limits<std::int64_t>::min()
                                                   : static_cast<std::int64_t>(0 - n.magnitude);
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

std::wstring TrimText(std::wstring_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsCSpace(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsCSpace(text[begin])) ++begin;
  return std::wstring(text.substr(begin, end - begin));
}

std::wstring DerivedResourceName(std::wstring_view prefix, std::wstring_view key1,
                                 std::wstring_view key, wchar_t letter, int id) {
  wchar_t number[16];
  std::swprintf(number, 16, L"%04u", static_cast<unsigned>(id));
  std::wstring name(prefix);
  name += key1.size() > 2 ? key1.substr(key1.size() - 2) : key1;
  name += L'_';
  name += key;
  name += letter;
  name += number;
  return name;
}

int TimeCodeToFrames(std::wstring_view text, int factor) {
  if (text.size() < 8) return 0;
  const int minutes = ScanSigned(text.substr(0, 2));
  const int seconds = ScanSigned(text.substr(3, 2));
  const int frames = ScanSigned(text.substr(6, 2));
  return ((minutes * 60 + seconds) * 30 + frames) * factor;
}

bool DecodeCodedId(std::wstring_view text, std::wstring_view kindPrefix, std::wstring& value) {
  if (text.size() < 13 || text[12] != kCodedIdMarker) return false;
  value.assign(kindPrefix);
  value += (text[5] == L'V' && text[6] == L'S') ? L"VS_" : L"ST_";
  value += text.substr(1, 11);
  return true;
}

void StripCodedIdMarkers(std::wstring& text) {
  if (!text.empty() && text.front() == kCodedIdMarker) text.erase(0, 1);
  if (!text.empty() && text.back() == kCodedIdMarker) text.pop_back();
}
