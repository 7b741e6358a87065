/*
 * Turns words into answer texts and judges spoken or typed answers against them. The functions
 * keep no state and work on the strings passed in. Spoken results are compared without regard to
 * case, while typed hints and the removal of duplicates compare exactly.
 */
#include "screens/home/gofish/GoFishAnswers.h"

#include <algorithm>
#include <cwctype>

#include "data/NormalizePhrase.h"

namespace gofish {
namespace {

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

// A mark at the very start is ignored, since cutting there would leave an empty text.
std::wstring CutAt(const std::wstring& text, const wchar_t* mark) {
  const std::size_t at = text.find(mark);
  return at != std::wstring::npos && at > 0 ? text.substr(0, at) : text;
}

}  // namespace

std::wstring MakeAnswerText(const std::wstring& article, const std::wstring& word) {
  std::wstring text;
  if (article.empty())
    text = word;
  else if (article.back() == L'\'')
    text = article + word;
  else
    text = article + L" " + word;
  NormalizePhrase(text);
  return text;
}

// The form with the blank is cut first: both "cat, -s" and "cat,-s" become "cat".
std::wstring CutSpokenAnswer(const std::wstring& answer) { return CutAt(CutAt(answer, L", -"), L",-"); }

int ScoreRecognition(const std::wstring& expected, const RecognitionEntry& first,
                     const std::vector<RecognitionEntry>& nbest) {
  // The division drops the remainder: 2600 gives 26 and reaches kUnderstoodScore, 2599 gives 25
  // and does not.
  if (SameIgnoringCase(first.m_strText, expected)) return first.m_iScore / 100;
  // The first matching entry decides, even if a later match has a higher score.
  for (const RecognitionEntry& entry : nbest)
    if (SameIgnoringCase(entry.m_strText, expected)) return entry.m_iScore / 100;
  return 0;
}

AnswerHint FindAnswerHint(const std::wstring& typed, const std::wstring& expected) {
  const std::size_t shorter = std::min(typed.size(), expected.size());
  std::size_t i = 0;
  while (i < shorter && typed[i] == expected[i]) ++i;
  // The hint starts as kTooLong and stays so when the whole expected text was matched: "cats" for
  // "cat" gives position 4 and no character. "cut" for "cat" stops at i = 1 and gives position 2,
  // the letter 'a'.
  AnswerHint hint;
  hint.m_iPosition = static_cast<int>(i) + 1;
  if (i < expected.size()) {
    hint.m_chExpected = expected[i];
    hint.m_eKind = expected[i] == L' ' ? AnswerHint::kSpace : AnswerHint::kLetter;
  }
  return hint;
}

// The first occurrence of an answer keeps its place. Texts that differ only in case count as
// different and both stay.
std::vector<std::wstring> RecogniserWords(const std::vector<GoFishWord>& words) {
  std::vector<std::wstring> out;
  for (const GoFishWord& word : words)
    if (std::find(out.begin(), out.end(), word.m_strAnswer) == out.end()) out.push_back(word.m_strAnswer);
  return out;
}

}  // namespace gofish
