// Character classes and case rules for wide text, fixed and independent of the process locale.
//
// Digits, hexadecimal digits and white space are those of the C locale (ASCII only).
// Letters and case pairs cover ASCII, Latin-1, Latin Extended-A, basic Greek and basic
// Cyrillic; every other character has no case and is not a letter here.
#pragma once

namespace plat {

bool IsDigit(wchar_t c);   // '0'..'9'
bool IsXDigit(wchar_t c);  // '0'..'9', 'a'..'f', 'A'..'F'
bool IsSpace(wchar_t c);   // space, tab, line feed, vertical tab, form feed, carriage return
bool IsAlpha(wchar_t c);
bool IsAlnum(wchar_t c);
bool IsUpper(wchar_t c);
bool IsLower(wchar_t c);

// The other case of a letter; characters without case come back unchanged.
wchar_t ToUpper(wchar_t c);
wchar_t ToLower(wchar_t c);

}  // namespace plat
