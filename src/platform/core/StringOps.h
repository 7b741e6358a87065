// String operations of the class library's string type, on std::wstring.
//
// Positions and counts are ints as the callers hold them. Out-of-range values are clamped,
// never thrown: a negative start counts as 0, a count past the end stops at the end, and a
// search that starts past the end finds nothing (-1). Case rules are those of CharClass.h,
// so accented Latin letters fold whatever the process locale.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::wstring Mid(std::wstring_view s, int first);
std::wstring Mid(std::wstring_view s, int first, int count);
std::wstring Left(std::wstring_view s, int count);
std::wstring Right(std::wstring_view s, int count);

// Index of the first match at or after start, or -1. An empty sub-string matches at start.
int Find(std::wstring_view s, wchar_t c, int start = 0);
int Find(std::wstring_view s, std::wstring_view sub, int start = 0);
int ReverseFind(std::wstring_view s, wchar_t c);
int FindOneOf(std::wstring_view s, std::wstring_view set);

// White space is IsSpace's; the other forms remove one character or any of a set.
std::wstring& Trim(std::wstring& s);
std::wstring& TrimLeft(std::wstring& s);
std::wstring& TrimRight(std::wstring& s);
std::wstring& TrimLeft(std::wstring& s, std::wstring_view set);
std::wstring& TrimRight(std::wstring& s, std::wstring_view set);

std::wstring& MakeUpper(std::wstring& s);
std::wstring& MakeLower(std::wstring& s);
// Copies in upper or lower case, for names compared without regard to case.
std::wstring UpperCase(std::wstring_view s);
std::wstring LowerCase(std::wstring_view s);

// Ordinal comparison: negative, 0 or positive (-1, 0, 1). CompareNoCase folds to lower case first.
int Compare(std::wstring_view a, std::wstring_view b);
int CompareNoCase(std::wstring_view a, std::wstring_view b);

// Replace every occurrence, left to right without overlap; returns the number replaced.
// An empty old text replaces nothing.
int Replace(std::wstring& s, wchar_t oldChar, wchar_t newChar);
int Replace(std::wstring& s, std::wstring_view oldText, std::wstring_view newText);
int Remove(std::wstring& s, wchar_t c);

// Insert at index (clamped to 0..length); returns the new length.
int Insert(std::wstring& s, int index, std::wstring_view text);
// Delete count characters from index (both clamped); returns the new length.
int Delete(std::wstring& s, int index, int count = 1);

}  // namespace plat
