/*
 * Works out the word list without touching a window: words pass the Listed filter, are gathered by
 * heading id and become rows, and the drill then steps through those rows by index. Lookups of
 * headings and lessons come in as callbacks, and an empty one is tolerated.
 */
#include "screens/lessons/vocabulary/WordRows.h"

#include <map>

#include "data/CDATACVocabulary.h"
#include "data/NormalizePhrase.h"

namespace {

constexpr int kListedAnywhere = static_cast<int>(0x80000000u);
constexpr int kUnlisted = 4;
constexpr int kBasicWords = 1;
constexpr int kLastBasicKind = 3;
constexpr int kFirstCorrectScore = 51;

bool Listed(const CDATACVocabulary& word, const WordListChoice& choice, const TrackLessonOf& trackLesson) {
  if ((word.m_iFlags & kWordNeverListed) != 0 || word.m_iValue == kUnlisted) return false;
  if (!choice.m_bIntermediate) {
    if (word.m_iValue < kBasicWords || word.m_iValue > kLastBasicKind) return false;
    // With the view flag set, kind 1 gives true == true and is dropped, while kinds 2 and 3 give
    // false == true and stay.
    if ((word.m_iValue == kBasicWords) == choice.m_bViewFlag) return false;
  }
  // A word is dropped here only when its mark names a different lesson; without a mark, a callback
  // or a lesson it stays listed.
  if (word.m_iValue5 != 0 && trackLesson) {
    const std::wstring* lesson = trackLesson(word.m_iValue5);
    if (lesson && *lesson != choice.m_strLesson && (word.m_iFlags & kListedAnywhere) == 0) return false;
  }
  return true;
}

void CutBefore(std::wstring& text, const wchar_t* mark, bool atStartToo) {
  const std::size_t at = text.find(mark);
  if (at == std::wstring::npos || (at == 0 && !atStartToo)) return;
  text.erase(at);
}

}  // namespace

std::vector<WordRow> BuildWordRows(const std::vector<const CDATACVocabulary*>& words, const WordListChoice& choice,
                                   const HeadingTextOf& headingText, const TrackLessonOf& trackLesson) {
  // The map sorts the headings by id, and a heading without listed words never gets a row.
  std::map<int, std::vector<const CDATACVocabulary*>> groups;
  for (const CDATACVocabulary* word : words)
    if (word && Listed(*word, choice, trackLesson)) groups[word->m_iHeadingID].push_back(word);
  std::vector<WordRow> rows;
  for (const auto& [group, members] : groups) {
    rows.push_back(WordRow{nullptr, group, headingText ? headingText(group) : std::wstring()});
    for (const CDATACVocabulary* word : members) rows.push_back(WordRow{word, group, WordRowText(*word)});
  }
  return rows;
}

std::wstring WordRowText(const CDATACVocabulary& word) {
  std::wstring text = L"   " + word.m_strWord;
  if (!word.m_strArticle.empty()) text += L", " + word.m_strArticle;
  return text;
}

std::wstring ExpectedWordPhrase(const std::wstring& article, const std::wstring& word) {
  std::wstring phrase = article.empty() ? word : article + L" " + word;
  NormalizePhrase(phrase);
  CutBefore(phrase, L", -", true);
  CutBefore(phrase, L",-", false);
  return phrase;
}

// With 5 rows, selection 4, start row 1 and a heading at row 0, the search wraps from 5 to 0,
// skips the heading and returns 1.
int NextDrillRow(int selection, int startRow, int rowCount, const std::function<bool(int)>& isWordRow) {
  if (rowCount <= 0) return startRow;
  int row = selection + 1;
  // Bounded: every row is looked at once at most before the start row is met again.
  for (int looked = 0; row != startRow && looked <= rowCount; ++looked) {
    if (row >= rowCount) {
      row = 0;
      // The wrap changed the row after the loop condition was tested, so the start row must be
      // checked again.
      if (row == startRow) break;
    }
    if (isWordRow(row)) break;
    ++row;
  }
  return row;
}

const wchar_t* DrillFeedbackSound(int score) { return score < kFirstCorrectScore ? L"SND_EX_WRONG" : L"SND_EX_CORRECT"; }
