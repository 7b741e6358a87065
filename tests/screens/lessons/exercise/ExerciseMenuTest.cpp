// The exercise screens' menus from records made here, against numberings and orders worked out
// by hand: per type and side (dialog one side, vocabulary and reading the other), type 18 always
// 0, unknown types told once per build and not numbered, record 30 only with a drag-and-match
// record naming it, more than 20 records, and the grammar screens' topics and exercises.
#include <gtest/gtest.h>

#include "platform/core/MessageBoxRecorder.h"
#include "screens/lessons/exercise/ExerciseMenu.h"

namespace {

using exmenu::ActivityRow;
using exmenu::GrammarActionRow;
using exmenu::GrammarRow;

std::vector<int> ExerciseIds(const exmenu::Menu& menu) {
  std::vector<int> ids;
  for (const auto& item : menu.m_arrItems)
    if (item->m_iExerciseType != CExerciseMenuItem::kHeadingType) ids.push_back(item->m_iID);
  return ids;
}

const std::vector<ActivityRow> kRows = {
    {1, 1, 1, 1},    // 0: group 1, never listed
    {2, 4, 2, 2},    // 1
    {3, 13, 2, 9},   // 2
    {4, 13, 8, 4},   // 3
    {5, 13, 2, 3},   // 4
    {6, 13, 5, 5},   // 5: reading shares the vocabulary side's counter
    {7, 40, 8, 6},   // 6: unknown type
    {8, 41, 8, 7},   // 7: unknown type
    {9, 18, 8, 8},   // 8
    {30, 30, 8, 10}, // 9: the record numbered 30
};

TEST(ExerciseMenu, AllGroupsNumberPerTypeAndSideAndSortByKindAndOrder) {
  plat::MessageBoxRecorder boxes;
  const exmenu::Menu menu = exmenu::BuildExerciseMenu(kRows, true, 0x80);
  EXPECT_EQ(ExerciseIds(menu), (std::vector<int>{2, 5, 3, 4, 7, 8, 9, 30, 6}));
  const int expected[] = {-1, 0, 0, 0, 1, 2, -1, -1, 0, 0};
  for (int position = 0; position < 10; ++position)
    EXPECT_EQ(menu.SequenceAt(position), expected[position]) << "position " << position;
  EXPECT_EQ(menu.m_iUnknownTypes, 2);
  EXPECT_EQ(boxes.Count(), 1u) << "one message for the build";
  // Headings come before their group's first exercise.
  ASSERT_FALSE(menu.m_arrItems.empty());
  EXPECT_EQ(menu.m_arrItems.front()->m_iExerciseType, CExerciseMenuItem::kHeadingType);
  EXPECT_EQ(menu.m_arrItems.front()->m_iSubID, 2);
  EXPECT_EQ(menu.m_arrItems.front()->m_iGroupKind, 1);
  EXPECT_EQ(menu.m_arrItems.back()->m_iGroupKind, 3);
}

TEST(ExerciseMenu, ModesListTheirGroupAndRecord30NeedsItsDragAndMatchRecord) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(ExerciseIds(exmenu::BuildExerciseMenu(kRows, false, 0x02)), (std::vector<int>{4, 7, 8, 9}));
  EXPECT_EQ(ExerciseIds(exmenu::BuildExerciseMenu(kRows, true, 0x02)), (std::vector<int>{4, 7, 8, 9, 30}));
  EXPECT_EQ(ExerciseIds(exmenu::BuildExerciseMenu(kRows, false, 0x01)), (std::vector<int>{2, 5, 3}));
  EXPECT_EQ(ExerciseIds(exmenu::BuildExerciseMenu(kRows, false, 0x04)), (std::vector<int>{6}));
  EXPECT_EQ(ExerciseIds(exmenu::BuildExerciseMenu(kRows, false, 0x200)), (std::vector<int>{2, 5, 3, 4, 7, 8, 9, 6}));
  // Each build with unknown types tells once; the vocabulary build has none.
  EXPECT_EQ(boxes.Count(), 3u);
}

TEST(ExerciseMenu, MoreThanTwentyRecordsAreAllNumbered) {
  std::vector<ActivityRow> rows;
  for (int k = 0; k < 25; ++k) rows.push_back({k + 1, 13, 8, k + 1});
  const exmenu::Menu menu = exmenu::BuildExerciseMenu(rows, false, 0x02);
  ASSERT_GE(menu.m_arrSequence.size(), 25u);
  for (int k = 0; k < 25; ++k) EXPECT_EQ(menu.SequenceAt(k), k);
  EXPECT_EQ(menu.SequenceAt(25), -1);
}

const std::vector<GrammarRow> kGrammar = {
    {18, 1, 13, true, L"Be"},  // index 2
    {0, 1, -1, true, L"Be"},   // 3: a topic
    {50, 9, -1, false, L""},   // 4: names nothing
    {19, 3, 10, true, L"Cont"},  // 5
    {21, 3, 13, true, L"Cont"},  // 6
    {22, 3, 19, true, L"Cont"},  // 7: unknown type
};

TEST(GrammarMenu, PracticeNumbersTheExercisesFromIndexTwo) {
  plat::MessageBoxRecorder boxes;
  const exmenu::Menu menu = exmenu::BuildGrammarMenu(kGrammar, {}, 0x20);
  std::vector<std::pair<int, int>> items;  // (type, sub-id)
  for (const auto& item : menu.m_arrItems) items.emplace_back(item->m_iExerciseType, item->m_iSubID);
  EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{99, 1}, {13, 1}, {99, 3}, {10, 3}, {13, 3}, {19, 3}}));
  const int expected[] = {-1, -1, 0, -1, -1, 0, 1, -1};
  for (int index = 0; index < 8; ++index) EXPECT_EQ(menu.SequenceAt(index), expected[index]) << "index " << index;
  EXPECT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(menu.m_arrItems[0]->m_strTitle, L"Be") << "a heading is titled by its grammar record";
}

TEST(GrammarMenu, TopicsPutTheTopicBeforeItsHeading) {
  const exmenu::Menu menu = exmenu::BuildGrammarMenu(kGrammar, {}, 0x08);
  ASSERT_EQ(menu.m_arrItems.size(), 2u);
  EXPECT_EQ(menu.m_arrItems[0]->m_iExerciseType, 0);
  EXPECT_EQ(menu.m_arrItems[0]->m_iID, 0);
  EXPECT_EQ(menu.m_arrItems[0]->m_strTitle, L"Be");
  EXPECT_EQ(menu.m_arrItems[1]->m_iExerciseType, 99);
}

TEST(GrammarMenu, WithoutUsableEntriesTheActionsGiveTheTopics) {
  const std::vector<GrammarRow> exercisesOnly = {{18, 1, 13, true, L"Be"}};
  const std::vector<GrammarActionRow> actions = {{1, L"tobe;The verb to be"}, {2, L"   "}, {3, L"intro"}, {4, L"a;b;c"}};
  const exmenu::Menu menu = exmenu::BuildGrammarMenu(exercisesOnly, actions, 0x08);
  std::vector<std::pair<std::wstring, int>> items;
  for (const auto& item : menu.m_arrItems) items.emplace_back(item->m_strTitle, item->m_iSubID);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(menu.m_arrItems[0]->m_iExerciseType, 99);
  EXPECT_EQ(items[0].second, 0);
  EXPECT_EQ(items[1], (std::pair<std::wstring, int>{L"The verb to be", 1000001}));
  EXPECT_EQ(items[2], (std::pair<std::wstring, int>{L"Topic 2", 1000003}));
  EXPECT_EQ(items[3], (std::pair<std::wstring, int>{L"b", 1000004}));
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(menu.m_arrItems[k]->m_iID, 0);
}

}  // namespace
