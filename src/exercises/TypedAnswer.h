// The checks of the typed and spoken vocabulary answers. Type it say it accepts a typed answer
// equal, ignoring case only, to one of the item's accepted answers (spaces and punctuation must
// match). See it type it expects the word without its parenthesised notes and without what follows
// its first "," or "." (when found after the first character), and accepts a typed text (trimmed,
// not empty) that contains it, case-sensitively; the recogniser listens for the normalised answer
// cut before ", -" and ",-" (when found after the first character).
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool IsAcceptedTypedAnswer(std::wstring_view typed, const std::vector<std::wstring>& accepted);
// The accepted answers of a text that separates them by "\n".
std::vector<std::wstring> SplitAcceptedAnswers(std::wstring_view text);
std::wstring ExpectedTypedWord(std::wstring_view answer);
bool IsRightTypedWord(std::wstring_view typed, std::wstring_view answer);
std::wstring SpokenWordPhrase(std::wstring_view answer);
