// The card game's answer rules: the answer and caption texts of a word, the part of an answer a
// recognition result is compared with, the score a result earns, the hint a wrong typed answer
// gets, and the words the recogniser is given.
#pragma once

#include <string>
#include <vector>

#include "screens/home/gofish/GoFishWord.h"

namespace gofish {

// The lowest recognition score (the recogniser's score divided by 100) taken as understood.
inline constexpr int kUnderstoodScore = 26;

// The word alone for an empty article; article and word run together after an apostrophe;
// otherwise article, a blank and word. Normalised as every phrase is.
std::wstring MakeAnswerText(const std::wstring& article, const std::wstring& word);

// The answer cut before ", -" and then before ",-", each only when found after the first
// character.
std::wstring CutSpokenAnswer(const std::wstring& answer);

// One entry of the recogniser's results: the text and its score (0 to 10,000).
struct RecognitionEntry {
  std::wstring m_strText;
  int m_iScore = 0;
};

// The score of a result against the expected answer (compared without regard to case): the
// first entry's score divided by 100 when it is the answer, else the first entry of the N-best
// list that is, else 0.
int ScoreRecognition(const std::wstring& expected, const RecognitionEntry& first,
                     const std::vector<RecognitionEntry>& nbest);

// What is wrong with a typed answer that differs from the expected one.
struct AnswerHint {
  enum Kind { kLetter, kSpace, kTooLong };
  Kind m_eKind = kTooLong;
  int m_iPosition = 0;    // 1-based position of the first character that differs
  wchar_t m_chExpected = 0;
};
AnswerHint FindAnswerHint(const std::wstring& typed, const std::wstring& expected);

// The answer texts of the words in their order, each once.
std::vector<std::wstring> RecogniserWords(const std::vector<GoFishWord>& words);

}  // namespace gofish
