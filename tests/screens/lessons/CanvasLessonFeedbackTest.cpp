// The lesson feedback screen (canvas 654) on the sample course: the five kind scores of the
// current lesson (clamped, none as 0 %), the message against the acceptance level, the texts of
// another lesson on the next visit, Next to the following lesson's overview (disabled after the
// last lesson and ready again for another), and Repeat.
#include "LessonScreensFixture.h"
#include "app/lessons/scores/ScoreStore.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "screens/lessons/CanvasLessonFeedback.h"

namespace {

class CanvasLessonFeedbackTest : public lessontest::LessonScreensFixture {
 protected:
  CCanvasLessonFeedback* FeedbackOf(const std::wstring& chapter) {
    Navigate(lessontest::kPlainScreen);
    if (!Frame()->OpenChapter(chapter, TRUE)) return nullptr;
    return Shown<CCanvasLessonFeedback>(654);
  }
  static std::vector<std::wstring> Scores(const CCanvasLessonFeedback& screen) {
    std::vector<std::wstring> out;
    for (int k = 0; k < CCanvasLessonFeedback::kKinds; ++k) out.push_back(screen.GetScoreLabel(k)->GetText());
    return out;
  }
};

TEST_F(CanvasLessonFeedbackTest, KindScoresAndTheMessageFollowTheLessonShown) {
  SignIn(L"Tess");
  // Lesson 01: dialog (kind 8) 12 of 15, no other kind; lesson 03: conversation points 137.
  RecordExerciseScore(9, 31, 137, 0, 0, 0, L"03", 0);
  RecordExerciseScore(8, 13, 4, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 30, 5, 0, 5, 0, L"01", 0);
  RecordExerciseScore(8, 28, 3, 0, 5, 1, L"01", 0);
  CCanvasLessonFeedback* screen = FeedbackOf(L"01");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Scores(*screen), (std::vector<std::wstring>{L"0%", L"80%", L"0%", L"0%", L"0%"}));
  ASSERT_NE(screen->GetMessageLabel(), nullptr);
  EXPECT_TRUE(screen->GetMessageLabel()->IsWindowVisible());
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"Hello! - Your scores");
  EXPECT_EQ(screen->GetFeedbackSubtitle()->GetText(), L"Well done, Tess: here is how you did in Hello!.");

  ASSERT_EQ(FeedbackOf(L"03"), screen) << "the same screen object";
  EXPECT_EQ(Scores(*screen), (std::vector<std::wstring>{L"0%", L"0%", L"0%", L"0%", L"100%"})) << "lesson 03's";
  EXPECT_EQ(screen->GetTitleLabel()->GetText(), L"A trip to the city - Your scores");
}

TEST_F(CanvasLessonFeedbackTest, TheAcceptanceLevelAgainstTheFiveScores) {
  // GetChapterKindScore for 03 without results is -1 for every kind: all count as 0.
  SignIn(L"Tess");
  EXPECT_TRUE(CCanvasLessonFeedback::BelowAcceptance(L"03", 70));
  EXPECT_FALSE(CCanvasLessonFeedback::BelowAcceptance(L"03", 0));
  EXPECT_EQ(CCanvasLessonFeedback::KindScore(L"03", 2), 0) << "no result is 0";
}

TEST_F(CanvasLessonFeedbackTest, NextOpensTheFollowingLessonAndRepeatThisOne) {
  SignIn(L"Tess");
  CCanvasLessonFeedback* screen = FeedbackOf(L"01");
  ASSERT_NE(screen, nullptr);
  Requests();
  screen->SendMessage(WM_ORV_BUTTON_UP, CCanvasLessonFeedback::kRepeatCommand, 0);
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{507, 0}}));
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"01");
  screen->SendMessage(WM_ORV_BUTTON_UP, CCanvasLessonFeedback::kNextCommand, 0);
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"02");
  EXPECT_EQ(Requests(), (std::vector<std::pair<UINT, LPARAM>>{{507, 0}}));

  // The last lesson of the course: Next is disabled, and ready again on a lesson with a next one.
  ASSERT_EQ(FeedbackOf(L"03"), screen);
  Requests();
  screen->SendMessage(WM_ORV_BUTTON_UP, CCanvasLessonFeedback::kNextCommand, 0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(screen->GetNextLessonButton()->IsEnabled());
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"03");
  ASSERT_EQ(FeedbackOf(L"01"), screen);
  EXPECT_TRUE(screen->GetNextLessonButton()->IsEnabled());
}

}  // namespace
