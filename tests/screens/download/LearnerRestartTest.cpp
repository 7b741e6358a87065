// What a learner sets and does is kept across a restart of the program: the lesson plan's track
// and acceptance level, the own track and results, shown again by the lesson plan and the
// lesson home after the frame is closed, the course data store reopened and the learner signed
// in again.
#include <tuple>
#include <vector>

#include "app/LangEssentialListBox.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/UserDataManager.h"
#include "framework/controls/ListBoxItem.h"
#include "platform/controls/ComboBox.h"
#include "screens/download/RestartableHomeFixture.h"
#include "screens/lessons/CanvasLessonHome.h"
#include "screens/lessons/CanvasLessonPlan.h"

namespace {

class LearnerRestartTest : public screens::RestartableHomeFixture {
 protected:
  CCanvasLessonPlan* Plan() {
    Navigate(720);
    return dynamic_cast<CCanvasLessonPlan*>(Current());
  }
  static std::vector<std::wstring> Texts(const TOwnerDrawListBox& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetCount(); ++i) {
      ListBoxItem item;
      list.GetItemRecord(i, item);
      out.push_back(item.m_strText);
    }
    return out;
  }
};

TEST_F(LearnerRestartTest, ThePlanTheOwnTrackAndResultsAreKept) {
  ASSERT_EQ(Frame()->GetCurrentUser(), L"Anna");
  CCanvasLessonPlan* plan = Plan();
  ASSERT_NE(plan, nullptr);
  // Everyday life at 80 %, saved; an own track of lessons 02 and 03; results in lesson 01.
  plan->GetTrackList()->SetCurSel(2);
  plan->OnTrackSelected();
  plan->GetLevelBox()->SetCurSel(10);
  plan->SaveLessonPlan();
  UserDataManager& learner = GetInfoManager()->GetUserDataManager();
  learner.MarkTrack(0, 4, 0, L"02", FALSE);
  learner.MarkTrack(0, 5, 0, L"03", TRUE);
  // Lesson 01's results as the sample learner Sam has them (its first exercise included).
  for (const auto& [kind, type, score, total] : std::vector<std::tuple<int, int, int, int>>{
           {2, 5, 3, 4}, {8, 13, 4, 5}, {8, 30, 5, 5}, {8, 28, 3, 5}})
    RecordExerciseScore(kind, type, score, 0, total, 1, L"01", 0);
  ASSERT_EQ(HasChapterScore(L"01"), 1);
  Navigate(501);

  Restart();
  ASSERT_NE(Frame(), nullptr);
  ASSERT_EQ(Frame()->GetCurrentUser(), L"Anna");
  plan = Plan();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(Texts(*plan->GetTrackList()),
            (std::vector<std::wstring>{L"Complete curriculum", L"Travel", L"Everyday life", L"My lessons"}));
  EXPECT_EQ(plan->GetTrackList()->GetCurSel(), 2);
  EXPECT_EQ(plan->GetLevelBox()->GetCurSel(), 10);
  plan->GetTrackList()->SetCurSel(3);
  plan->OnTrackSelected();
  EXPECT_EQ(Texts(*plan->GetLessonList()),
            (std::vector<std::wstring>{L"Intermediate", L"Caf\u00e9 & croissants", L"A trip to the city"}));
  plan->GetTrackList()->SetCurSel(2);
  plan->OnTrackSelected();
  EXPECT_EQ(HasChapterScore(L"01"), 1);
  Navigate(501);
  auto* home = dynamic_cast<CCanvasLessonHome*>(Current());
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->SelectLessonByName(L"01"));
  LangEssentialListBox* list = home->GetLessonList();
  EXPECT_EQ(list->GetItemValue(list->GetCurSel(), 0), 0) << "lesson 01 shows no check mark";
  ASSERT_TRUE(home->SelectLessonByName(L"03"));
  EXPECT_EQ(list->GetItemValue(list->GetCurSel(), 0), -1);
  EXPECT_EQ(m_boxes.Count(), 0u);
}

}  // namespace
