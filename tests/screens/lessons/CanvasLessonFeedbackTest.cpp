// The lesson feedback screen (canvas 654) on the sample course: the five kind scores of the
// current lesson (clamped, none as 0 %), the message against the acceptance level, the texts of
// another lesson on the next visit, Next to the following lesson's overview (disabled after the
// last lesson and ready again for another), and Repeat.
#include "LessonScreensFixture.h"
#include "app/UserPreferences.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAUsrPreferences.h"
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

// Lesson 03 at the acceptance level 70: vocabulary 80 %, dialog 90 %, reading 65 %, grammar and
// conversation 100 %: one kind below the level shows the message; reading at 70 % hides it.
TEST_F(CanvasLessonFeedbackTest, TheMessageShowsWhileOneKindIsBelowTheLearnersLevel) {
  SignIn(L"Tess");
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  ASSERT_TRUE(GetUserPreferences(preferences.get()));
  preferences->m_iAcceptanceLevel = 70;
  SetUserPreferences(std::move(preferences));
  // Chapter 03's activities by kind (course/data/chapter03/ChapterActivitiesManager.txt):
  // vocabulary (2) types 4 and 5; dialog (8) eleven types; reading (5) type 8; grammar (7)
  // types 13 and 10; the conversation (9) its points.
  RecordExerciseScore(2, 4, 4, 0, 5, 0, L"03", 0);
  RecordExerciseScore(2, 5, 4, 0, 5, 0, L"03", 0);
  for (int type : {13, 14, 15, 16, 17, 30, 28, 12, 9, 10, 11}) RecordExerciseScore(8, type, 9, 0, 10, 0, L"03", 0);
  RecordExerciseScore(5, 8, 13, 0, 20, 0, L"03", 0);
  RecordExerciseScore(7, 13, 4, 0, 4, 0, L"03", 0);
  RecordExerciseScore(7, 10, 3, 0, 3, 0, L"03", 0);
  RecordExerciseScore(9, 31, 100, 0, 0, 1, L"03", 0);
  CCanvasLessonFeedback* screen = FeedbackOf(L"03");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Scores(*screen), (std::vector<std::wstring>{L"80%", L"90%", L"65%", L"100%", L"100%"}));
  ASSERT_NE(screen->GetMessageLabel(), nullptr);
  EXPECT_TRUE(screen->GetMessageLabel()->IsWindowVisible());

  RecordExerciseScore(5, 8, 14, 0, 20, 1, L"03", 0);
  ASSERT_EQ(FeedbackOf(L"03"), screen);
  EXPECT_EQ(Scores(*screen), (std::vector<std::wstring>{L"80%", L"90%", L"70%", L"100%", L"100%"}));
  EXPECT_FALSE(screen->GetMessageLabel()->IsWindowVisible());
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

  // After 03 comes 04, which is not on this computer: it does not open, so no overview follows.
  ASSERT_EQ(FeedbackOf(L"03"), screen);
  Requests();
  screen->SendMessage(WM_ORV_BUTTON_UP, CCanvasLessonFeedback::kNextCommand, 0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Frame()->GetCurrentChapter(), L"03");
  EXPECT_TRUE(screen->GetNextLessonButton()->IsEnabled());

  // The last lesson of the learner's track (Everyday life ends with 03): Next is disabled, and
  // ready again on a lesson with a next one.
  auto preferences = std::make_unique<CDATAUsrPreferences>();
  ASSERT_TRUE(GetUserPreferences(preferences.get()));
  preferences->m_strTrackName = L"Everyday life";
  SetUserPreferences(std::move(preferences));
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
