// The answer groups of the choice exercises, built from lists made here, with a seeded generator
// deciding head or tail (srand(1) gives 41, 18467, 6334, 26500, 19169: odd, odd, even, even, odd).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACDialogManager.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/OwningRecordList.h"
#include "exercises/ExerciseQuestions.h"
#include "platform/core/Random.h"

namespace {

// ExerciseQuestions turns the flat lines of one activity into groups of answers, and the lists
// here are small enough to trace by hand. Build finds the activity by type and group, takes the
// lines that name it, looks up their words and draws a random number for each answer to place it
// at the head or tail of its group. The helpers fill the records, and the maps get
// BuildSortedOrder after their last entry. Lines keep the order in which they are added, which
// settles the draw each one gets.
void AddActivity(DataMap& map, int id, int type, int group) {
  auto r = std::make_unique<CDATACActivitiesManager>();
  r->m_iID = id;
  r->m_iImplementationID = type;
  r->m_iActivityType = group;
  r->m_iOrder = id;
  map.Add(static_cast<DWORD>(id), std::move(r));
}

void AddWord(DataMap& map, int id, const wchar_t* article, const wchar_t* word) {
  auto r = std::make_unique<CDATACVocabulary>();
  r->m_iID = id;
  r->m_strArticle = article;
  r->m_strWord = word;
  r->m_strSoundName = L"SND_" + std::wstring(word);
  r->m_strPictureName = L"ANI_" + std::wstring(word);
  map.Add(static_cast<DWORD>(id), std::move(r));
}

// The fields have general names: key 1 is the activity, key 2 the question, key 3 the answer's
// word, value 2 the correct mark and value 3 the set.
void AddLine(OwningRecordList& list, int id, int activity, int question, int answer, int correct, int set) {
  auto r = std::make_unique<CDATACDialogManager>();
  r->m_iID = id;
  r->m_iSortKey1 = activity;
  r->m_iSortKey2 = question;
  r->m_iSortKey3 = answer;
  r->m_iValue2 = correct;
  r->m_iValue3 = set;
  list.AddTail(std::move(r));
}

std::vector<int> AnswerIds(const QuestionGroup& group) {
  std::vector<int> ids;
  for (const AnswerEntry& e : group.m_arrAnswers) ids.push_back(e.m_pWord->m_iID);
  return ids;
}

TEST(ExerciseQuestions, LinesGroupByQuestionAndSetWithSeededHeadOrTail) {
  DataMap activities;
  AddActivity(activities, 11, 30, 8);
  AddActivity(activities, 12, 28, 8);
  activities.BuildSortedOrder();
  DataMap words;
  AddWord(words, 1, L"the", L"street");
  AddWord(words, 2, L"", L"bus");
  for (int id = 3; id <= 7; ++id) AddWord(words, id, L"a", (L"w" + std::to_wstring(id)).c_str());
  words.BuildSortedOrder();
  OwningRecordList lines;
  AddLine(lines, 1, 11, 1, 2, 1, 1);   // 41: head
  AddLine(lines, 2, 11, 1, 3, 0, 1);   // 18467: head
  AddLine(lines, 3, 12, 1, 5, 1, 1);   // another activity: no draw
  AddLine(lines, 4, 11, 1, 99, 0, 1);  // no such word: skipped, no draw
  AddLine(lines, 5, 11, 5, 6, 1, 1);   // a new group; 6334: tail
  AddLine(lines, 6, 11, 1, 4, 0, 1);   // 26500: tail
  AddLine(lines, 7, 11, 1, 7, 1, 2);   // the same question in set 2: a new group; 19169: head

  // The seed is set directly before Build, because any draw in between would shift the heads and
  // tails noted above.
  plat::srand(1);
  ExerciseQuestions questions;
  questions.Build(&activities, &lines, &words, 30, 8);
  EXPECT_EQ(questions.GetActivityID(), 11);
  ASSERT_EQ(questions.GetCount(), 3);
  // Word 2 starts the group, 3 goes to the head and 4 to the tail: 2, then 3 2, then 3 2 4.
  EXPECT_EQ(AnswerIds(questions.GetGroup(0)), (std::vector<int>{3, 2, 4}));
  EXPECT_EQ(AnswerIds(questions.GetGroup(1)), (std::vector<int>{6}));
  EXPECT_EQ(AnswerIds(questions.GetGroup(2)), (std::vector<int>{7}));
  const QuestionGroup& first = questions.GetGroup(0);
  // The question number is itself a word number: question 1 takes text, sound and picture from
  // word 1, "street", while the correct answer is word 2, "bus".
  EXPECT_EQ(first.m_strWord, L"street");
  EXPECT_EQ(first.m_strSound, L"SND_street");
  EXPECT_EQ(first.m_strPicture, L"ANI_street");
  EXPECT_FALSE(first.m_arrAnswers[0].IsCorrect());
  EXPECT_TRUE(first.m_arrAnswers[1].IsCorrect());
  EXPECT_EQ(first.m_arrAnswers[0].Phrase(), L"a w3");
  EXPECT_EQ(first.m_arrAnswers[1].Phrase(), L"bus") << "no article, no blank";
}

TEST(ExerciseQuestions, NoMatchingActivityOrNoListsGiveNoQuestions) {
  DataMap activities;
  AddActivity(activities, 11, 30, 5);  // the right type in another group
  activities.BuildSortedOrder();
  OwningRecordList lines;
  AddLine(lines, 1, 11, 1, 2, 1, 1);
  ExerciseQuestions questions;
  questions.Build(&activities, &lines, nullptr, 30, 8);
  EXPECT_EQ(questions.GetCount(), 0);
  // Null lists must give no questions either, also on an object that was built before.
  questions.Build(nullptr, nullptr, nullptr, 30, 8);
  EXPECT_EQ(questions.GetCount(), 0);
}

}  // namespace
