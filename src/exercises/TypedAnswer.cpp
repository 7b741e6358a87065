/*
 * Judges typed vocabulary answers in two ways and prepares the phrase to listen for. One way
 * compares the whole text with a list, which SplitAcceptedAnswers can make; the other reduces the
 * answer to its bare word and looks for that inside the typed text.
 */
#include "exercises/TypedAnswer.h"

#include "data/NormalizePhrase.h"
#include "platform/core/StringOps.h"

namespace {

// Cut before the first marker found after the first character.
void CutBefore(std::wstring& text, std::wstring_view marker) {
  // Just the first occurrence counts: ",a,b" stays whole because its first comma is at 0.
  const std::size_t at = text.find(marker);
  if (at != std::wstring::npos && at > 0) text.resize(at);
}

}  // namespace

bool IsAcceptedTypedAnswer(std::wstring_view typed, const std::vector<std::wstring>& accepted) {
  for (const std::wstring& answer : accepted)
    if (plat::CompareNoCase(typed, answer) == 0) return true;
  return false;
}

std::vector<std::wstring> SplitAcceptedAnswers(std::wstring_view text) {
  std::vector<std::wstring> answers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(L'\n', start);
    std::wstring answer(text.substr(start, end == std::wstring_view::npos ? text.npos : end - start));
    // Empty lines are dropped, so an empty entry cannot match one.
    if (!answer.empty()) answers.push_back(std::move(answer));
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  return answers;
}

std::wstring ExpectedTypedWord(std::wstring_view answer) {
  std::wstring out;
  int depth = 0;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    const wchar_t ch = answer[i];
    if (ch == L'(') {
      if (answer.find(L')', i + 1) == std::wstring_view::npos) break;  // an unclosed "(" cuts the rest
      ++depth;
      continue;
    }
    // A ")" with no open note is kept as text.
    if (ch == L')' && depth > 0) {
      --depth;
      continue;
    }
    if (depth == 0) out += ch;
  }
  // "(sich) setzen, setzt" is now " setzen, setzt"; the cut leaves " setzen" and the trim
  // "setzen".
  CutBefore(out, L",");
  CutBefore(out, L".");
  plat::Trim(out);
  return out;
}

bool IsRightTypedWord(std::wstring_view typed, std::wstring_view answer) {
  std::wstring text(typed);
  plat::Trim(text);
  const std::wstring expected = ExpectedTypedWord(answer);
  // An empty expected word would be found in every text, hence the test before the search.
  return !text.empty() && !expected.empty() && text.find(expected) != std::wstring::npos;
}

std::wstring SpokenWordPhrase(std::wstring_view answer) {
  std::wstring phrase(answer);
  NormalizePhrase(phrase);
  // A phrase such as "Hund, -e" is cut to "Hund".
  CutBefore(phrase, L", -");
  CutBefore(phrase, L",-");
  plat::Trim(phrase);  // the note's place left a blank before the cut
  return phrase;
}
