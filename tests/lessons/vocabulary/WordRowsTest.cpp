// The vocabulary list's rows from words held in memory (the flags 0x10 and the sign bit cannot be
// written in the course's text records): which words a lesson and view list, under which
// headings; the row and phrase texts; the drill's next row and its feedback sound.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CDATACVocabulary.h"
#include "screens/lessons/vocabulary/WordRows.h"

namespace {

struct WordSpec {
  int id, kind, group, flags, track;
  const wchar_t* article;
  const wchar_t* word;
};

class WordRowsTest : public ::testing::Test {
 protected:
  std::vector<const CDATACVocabulary*> Words(std::initializer_list<WordSpec> specs) {
    std::vector<const CDATACVocabulary*> out;
    for (const WordSpec& s : specs) {
      auto word = std::make_unique<CDATACVocabulary>();
      word->m_iID = s.id;
      word->m_iValue = s.kind;
      word->m_iHeadingID = s.group;
      word->m_iFlags = s.flags;
      word->m_iValue5 = s.track;
      word->m_strArticle = s.article;
      word->m_strWord = s.word;
      out.push_back(word.get());
      m_words.push_back(std::move(word));
    }
    return out;
  }
  static std::wstring Heading(int group) { return L"Group " + std::to_wstring(group); }
  // Each row as its word's id, a heading as minus its group.
  static std::vector<int> Ids(const std::vector<WordRow>& rows) {
    std::vector<int> ids;
    for (const WordRow& row : rows) ids.push_back(row.m_pWord ? row.m_pWord->m_iID : -row.m_iGroup);
    return ids;
  }
  std::vector<std::unique_ptr<CDATACVocabulary>> m_words;
};

constexpr int kSign = static_cast<int>(0x80000000u);

TEST_F(WordRowsTest, LessonKindViewFlagsAndTrackChooseTheRows) {
  // The same eleven words for every case, given in the list's sorted order; groups out of order.
  const auto words = Words({
      {1, 1, 2, 0, 0, L"the", L"name"},
      {2, 2, 2, 0, 0, L"", L"good morning"},
      {3, 3, 1, 0, 0, L"", L"see you"},
      {4, 4, 1, 0, 0, L"the", L"unlisted"},
      {5, 1, 1, 0x10, 0, L"the", L"hidden"},
      {6, 1, 3, 0, 77, L"the", L"station"},        // bound to lesson 01 by the track
      {7, 1, 3, 0, 78, L"the", L"train"},          // bound to lesson 03
      {8, 1, 3, kSign, 77, L"the", L"ticket"},     // bound to 01, listed anywhere
      {9, 1, 1, 0, 99, L"the", L"bag"},            // a track id the learner has no mark for
      {10, 5, 2, 0, 0, L"the", L"kind five"},
      {11, 1, 1, 0x10 | kSign, 0, L"the", L"hidden too"},
  });
  const std::map<int, std::wstring> marks{{77, L"01"}, {78, L"03"}};
  const TrackLessonOf track = [&](int id) -> const std::wstring* {
    const auto at = marks.find(id);
    return at == marks.end() ? nullptr : &at->second;
  };
  struct Case {
    const char* name;
    WordListChoice choice;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"beginner, view flag 0, in 01", {false, false, L"01"}, {-1, 9, -2, 1, -3, 6, 8}},
      {"beginner, view flag 1, in 01", {false, true, L"01"}, {-1, 3, -2, 2}},
      {"beginner, view flag 0, in 03", {false, false, L"03"}, {-1, 9, -2, 1, -3, 7, 8}},
      {"intermediate, either view, in 03", {true, false, L"03"}, {-1, 3, 9, -2, 1, 2, 10, -3, 7, 8}},
      {"intermediate in 03, the other view", {true, true, L"03"}, {-1, 3, 9, -2, 1, 2, 10, -3, 7, 8}},
      {"intermediate in 02: both track words elsewhere", {true, true, L"02"}, {-1, 3, 9, -2, 1, 2, 10, -3, 8}},
  };
  for (const Case& c : cases) {
    const std::vector<WordRow> rows = BuildWordRows(words, c.choice, &Heading, track);
    EXPECT_EQ(Ids(rows), c.ids) << c.name;
    for (const WordRow& row : rows) {
      if (!row.m_pWord) {
        EXPECT_EQ(row.m_strText, Heading(row.m_iGroup)) << c.name;
      }
    }
  }
  // Without the learner's track every bound word is listed.
  EXPECT_EQ(Ids(BuildWordRows(words, {false, false, L"02"}, &Heading, {})), (std::vector<int>{-1, 9, -2, 1, -3, 6, 7, 8}));
  EXPECT_TRUE(BuildWordRows({}, {true, true, L"03"}, &Heading, track).empty());
}

TEST_F(WordRowsTest, RowTextAndExpectedPhrase) {
  const auto words = Words({{1, 1, 1, 0, 0, L"the", L"station"}, {2, 2, 1, 0, 0, L"", L"good morning"}});
  EXPECT_EQ(WordRowText(*words[0]), L"   station, the");
  EXPECT_EQ(WordRowText(*words[1]), L"   good morning");
  struct Case {
    const wchar_t* article;
    const wchar_t* word;
    const wchar_t* phrase;
  };
  for (const Case& c : {
           Case{L"the", L"station", L"the station"},
           Case{L"", L"  thank   you ", L"thank you"},
           Case{L"", L"see you, - said on leaving", L"see you"},
           Case{L"", L"see you,- said on leaving", L"see you"},
           Case{L"", L"see you, -later,- again", L"see you"},
           Case{L"", L"(to a friend) hi", L"hi"},
           Case{L"", L",-dash first", L",-dash first"},
           Case{L"the", L"map, - of the city", L"the map"},
       })
    EXPECT_EQ(ExpectedWordPhrase(c.article, c.word), c.phrase) << c.word;
}

TEST_F(WordRowsTest, DrillStepsOverHeadingsWrapsAndEndsAtTheStart) {
  // Rows: 0 heading, 1 word, 2 word, 3 heading, 4 word, 5 heading.
  const std::vector<bool> word{false, true, true, false, true, false};
  const auto isWord = [&](int row) { return word[static_cast<std::size_t>(row)]; };
  struct Case {
    int selection, start, next;
  };
  for (const Case c : {Case{1, 1, 2}, Case{2, 1, 4}, Case{4, 1, 1}, Case{4, 4, 1}, Case{1, 4, 2}, Case{2, 4, 4},
                       Case{4, 2, 1}, Case{1, 2, 2}})
    EXPECT_EQ(NextDrillRow(c.selection, c.start, 6, isWord), c.next) << c.selection << " from " << c.start;
  // One word only: the drill is back at its start at once.
  const auto only = [](int row) { return row == 1; };
  EXPECT_EQ(NextDrillRow(1, 1, 3, only), 1);
  EXPECT_EQ(NextDrillRow(0, 0, 0, only), 0);
}

TEST_F(WordRowsTest, FiftyIsWrongFiftyOneCorrect) {
  for (const auto& [score, sound] : std::vector<std::pair<int, std::wstring>>{
           {0, L"SND_EX_WRONG"}, {50, L"SND_EX_WRONG"}, {51, L"SND_EX_CORRECT"}, {100, L"SND_EX_CORRECT"}})
    EXPECT_EQ(DrillFeedbackSound(score), sound) << score;
}

}  // namespace
