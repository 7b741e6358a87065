// The rows of the vocabulary screen's word list, worked out from the chapter's words: which words
// a lesson and view list, grouped under their headings; the text a word row shows; the phrase the
// recogniser expects for a word; and the row the drill goes to next.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CDATACVocabulary;

// What the list is made for.
struct WordListChoice {
  bool m_bIntermediate = false;
  // Beginner lessons: the view flag; set (any view but 571) it lists kinds 2 and 3, clear kind 1.
  bool m_bViewFlag = true;
  std::wstring m_strLesson;
};

// A heading row has no word.
struct WordRow {
  const CDATACVocabulary* m_pWord = nullptr;
  int m_iGroup = 0;
  std::wstring m_strText;
};

// The lesson a learner's track mark binds a word to; null when the track holds no such mark.
using TrackLessonOf = std::function<const std::wstring*(int trackId)>;
using HeadingTextOf = std::function<std::wstring(int groupId)>;

inline constexpr int kWordNeverListed = 0x10;

// The words in the order given, filtered and grouped by ascending group id, each group after its
// heading row.
std::vector<WordRow> BuildWordRows(const std::vector<const CDATACVocabulary*>& words, const WordListChoice& choice,
                                   const HeadingTextOf& headingText, const TrackLessonOf& trackLesson);

// Three spaces, the word and, with an article, ", " and the article.
std::wstring WordRowText(const CDATACVocabulary& word);

// The word with its article in front, normalised, and cut before the first ", -" and then before
// the first ",-" found after the start.
std::wstring ExpectedWordPhrase(const std::wstring& article, const std::wstring& word);

// The drill's next row after the selection: the first word row, wrapping past the end, or the
// start row itself when no other word row lies between.
int NextDrillRow(int selection, int startRow, int rowCount, const std::function<bool(int)>& isWordRow);

// The feedback sound for a score: 51 and above is correct.
const wchar_t* DrillFeedbackSound(int score);
