// The one normalisation every phrase goes through before it reaches the recogniser or is
// compared with a recognition result: parenthesised parts dropped, trimmed, single
// spaces, no space before a final mark, at most 511 characters of codes 0 to 255, a
// standalone "à" written "a" and no space after an apostrophe.
#pragma once

#include <string>

void NormalizePhrase(std::wstring& text);
