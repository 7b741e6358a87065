/*
 * Decides case and letter class by fixed code ranges. The two conversion functions hold the case
 * rules, and IsUpper and IsLower merely ask whether the opposite conversion changes the character,
 * so a new case pair belongs in both conversions.
 */
#include "platform/core/CharClass.h"

namespace plat {
namespace {

// Latin Extended-A pairs alternate upper/lower, but the parity flips at U+0139 and U+0179
// and a few letters stand alone.
bool ExtAUpperIsEven(wchar_t c) {
  // Here the capital is even, as in 0x100 and 0x101; in the ranges below it is odd, as in 0x139
  // and 0x13A.
  return (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
}
bool ExtAUpperIsOdd(wchar_t c) {
  return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
}

}  // namespace

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsXDigit(wchar_t c) {
  return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsSpace(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }

bool IsUpper(wchar_t c) { return ToLower(c) != c; }

bool IsLower(wchar_t c) { return ToUpper(c) != c; }

bool IsAlpha(wchar_t c) {
  if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  if (c >= 0xC0 && c <= 0x17F) return c != 0xD7 && c != 0xF7;
  return IsUpper(c) || IsLower(c) || c == 0x3C2;  // final sigma has no upper form of its own
}

bool IsAlnum(wchar_t c) { return IsDigit(c) || IsAlpha(c); }

wchar_t ToUpper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return c - 0x20;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c <= 0x17F) {
    if (c == 0x131) return L'I';
    if (ExtAUpperIsEven(c) && (c & 1)) return c - 1;
    if (ExtAUpperIsOdd(c) && !(c & 1)) return c - 1;
    return c;
  }
  // Final sigma shares the capital 0x3A3 with ordinary sigma, and that capital lowers to 0x3C3.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // This block lies 0x50 from its capitals: 0x451 becomes 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

wchar_t ToLower(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c < 0x100) return c;
  if (c <= 0x17F) {
    if (c == 0x130) return L'i';
    if (c == 0x178) return 0xFF;
    if (ExtAUpperIsEven(c) && !(c & 1)) return c + 1;
    if (ExtAUpperIsOdd(c) && (c & 1)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3A9) return c == 0x3A2 ? c : c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace plat
