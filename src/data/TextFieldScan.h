// Conversions of text record fields and the resource names derived from a record's keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

// The "%u" conversion: leading white space, an optional sign, decimal digits; 0 without
// digits. A minus sign gives the two's-complement value.
DWORD ScanUnsigned(std::wstring_view text);

// The "%d" conversion, with the same rules.
int ScanSigned(std::wstring_view text);

// The text with white space removed at the right end, then at the left end.
std::wstring TrimText(std::wstring_view text);

// prefix + last two characters of key1 + "_" + key + letter + id as "%04u",
// for example SND_12_AB12S0007.
std::wstring DerivedResourceName(std::wstring_view prefix, std::wstring_view key1,
                                 std::wstring_view key, wchar_t letter, int id);

// Frames at 30 a second of a "mm?ss?ff" time code, times the factor; 0 for a text shorter
// than 8 characters.
int TimeCodeToFrames(std::wstring_view text, int factor);

// The marker that encloses coded media identifiers.
inline constexpr wchar_t kCodedIdMarker = L'\u00A5';

// A coded identifier has the marker at position 12; its value is the kind prefix ("SND_" or
// "ANI_"), "VS_" when positions 5 and 6 read VS or "ST_" otherwise, then the 11 characters
// from position 1. Returns false, leaving value alone, when the text is not a coded identifier.
bool DecodeCodedId(std::wstring_view text, std::wstring_view kindPrefix, std::wstring& value);

// Removes one leading and then one trailing marker, where present.
void StripCodedIdMarkers(std::wstring& text);
