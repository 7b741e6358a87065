// Line-break markers in texts from resources and variables files.
#pragma once

#include <string>

// Turns the two-character markers backslash-n and slash-n into line feeds. A marker at the
// very start does not count; a text whose only marker ends it keeps that marker, normalised to
// "/n"; of two markers in a row the second stays as written.
std::wstring ExpandLineBreaks(const std::wstring& text);
