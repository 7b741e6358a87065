// The sentence text of the fill-in exercises: plain text with blanks written "[...]". A bracket
// holds the accepted alternatives separated by ";"; the first (the text before the first ";", or
// the whole bracket when it holds none or begins with one) is the right answer. Brackets do not
// nest: a "[" without its "]" before the next "[" or the end, and a "]" outside a bracket, are
// text. An answer is right when, trimmed and upper-cased, it equals the right answer so treated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct FillInPart {
  bool m_bBlank = false;
  std::wstring m_strText;  // a text run (untrimmed), or a blank's bracket text (trimmed)
};

// The runs and blanks of a sentence, in order; empty runs are left out.
std::vector<FillInPart> ParseFillInSentence(std::wstring_view text);
// The right answer of a bracket text.
std::wstring FillInRightAnswer(std::wstring_view bracket);
// The alternatives a choice list offers: the bracket split at each ";", every one after the first
// trimmed.
std::vector<std::wstring> FillInChoices(std::wstring_view bracket);
bool IsRightFillInAnswer(std::wstring_view entry, std::wstring_view bracket);
// A random order of count choices on plat::rand (seeded by the caller): while nothing is picked
// the draw is rand() mod (count + 1), then (rand() x remaining) / 32767; a draw at or past the end
// of the remaining ones picks nothing, a pick moves that choice to the end of the order. After
// 500 draws the choices not yet picked follow in their order, so none is lost.
std::vector<int> FillInChoiceOrder(int count);
