// The dictionary's order of words: letters compared without case or accent (É among the e, ç as
// c, ß as s), a leading Spanish '¿' or '¡' skipped, and a word before the longer words it begins.
#pragma once

#include <string>

// An 8-bit (Windows-1252) letter folded to the letter it sorts as.
unsigned FoldDictionaryChar(unsigned value);
// Below zero when a sorts before b, zero when they sort together, above zero after.
int CompareDictionaryWords(const std::wstring& a, const std::wstring& b);
