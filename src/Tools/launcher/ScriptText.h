// The launcher's 8-bit text: Windows-1252 bytes held in std::string.
//
// Comparisons "ignoring case" fold only the ASCII letters; every other byte must be
// equal. Text becomes wide only where it reaches a platform call.
#pragma once

#include <string>
#include <string_view>

// 'A'..'Z' to 'a'..'z'; every other byte unchanged.
char FoldAscii(char c);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view text);

// The C library's readings of a decimal number: leading blanks skipped, reading stops
// at the first character that cannot continue the number, no number reads as 0.
double ReadScriptDouble(std::string_view text);
long ReadScriptLong(std::string_view text);

// Windows-1252 text to and from the platform's wide text.
std::wstring ToWideText(std::string_view text);
std::string ToScriptText(std::wstring_view text);
