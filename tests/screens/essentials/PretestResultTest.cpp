// The pretest's results page figures, worked by hand: 17, 16 and 13 of 20; 2 of 3 truncated; a
// count above the questions; no questions at all.
#include <gtest/gtest.h>

#include <string>

#include "screens/essentials/PretestResult.h"

namespace {

TEST(PretestResult, PercentRecommendationButtonsAndFocus) {
  struct Case {
    int correct;
    int questions;
    // The correct count capped at the number of questions: 5 of 4 is shown as 4.
    int shown;
    // Whole percent of the capped count, fraction dropped: 2 of 3 gives 66, and 5 of 4 gives 100,
    // not 125.
    int percent;
    // Steps up from 1 to 2 between 66 and 70 percent, and from 2 to 3 between 80 and 85.
    int recommendation;
    const wchar_t* first;
    // 113 belongs to the second button at recommendation 1 but to the first at 2 and 3.
    int firstCommand;
    const wchar_t* second;
    int secondCommand;
    // 1 only at recommendation 3; recommendation 2 has the same buttons but expects 0.
    int focus;
  };
  const Case cases[] = {
      {17, 20, 17, 85, 3, L"PRETEST_BTN_REVIEW", 113, L"PRETEST_BTN_INTERMEDIATE", 114, 1},
      {16, 20, 16, 80, 2, L"PRETEST_BTN_REVIEW", 113, L"PRETEST_BTN_INTERMEDIATE", 114, 0},
      {13, 20, 13, 65, 1, L"PRETEST_BTN_PRON", 112, L"PRETEST_BTN_BEGINNER", 113, 0},
      {14, 20, 14, 70, 2, L"PRETEST_BTN_REVIEW", 113, L"PRETEST_BTN_INTERMEDIATE", 114, 0},
      {2, 3, 2, 66, 1, L"PRETEST_BTN_PRON", 112, L"PRETEST_BTN_BEGINNER", 113, 0},
      {9, 12, 9, 75, 2, L"PRETEST_BTN_REVIEW", 113, L"PRETEST_BTN_INTERMEDIATE", 114, 0},
      {5, 4, 4, 100, 3, L"PRETEST_BTN_REVIEW", 113, L"PRETEST_BTN_INTERMEDIATE", 114, 1},
      {0, 0, 0, 0, 1, L"PRETEST_BTN_PRON", 112, L"PRETEST_BTN_BEGINNER", 113, 0},
  };
  for (const Case& c : cases) {
    // A failed EXPECT lets the loop go on, so the trace says which score it belongs to.
    SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.questions));
    const PretestResult r = PretestResult::For(c.correct, c.questions);
    EXPECT_EQ(r.m_iShownCorrect, c.shown);
    EXPECT_EQ(r.m_iPercent, c.percent);
    EXPECT_EQ(r.m_iRecommendation, c.recommendation);
    EXPECT_EQ(r.m_strFirstLabel, c.first);
    EXPECT_EQ(r.m_iFirstCommand, c.firstCommand);
    EXPECT_EQ(r.m_strSecondLabel, c.second);
    EXPECT_EQ(r.m_iSecondCommand, c.secondCommand);
    EXPECT_EQ(r.m_iFocus, c.focus);
  }
}

}  // namespace
