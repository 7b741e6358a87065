/*
 * Turns a score into the contents of the results page in one pass: the counts are clamped first,
 * then the percentage picks the recommendation, the buttons and the focus.
 */
#include "screens/essentials/PretestResult.h"

#include <algorithm>

namespace {

constexpr int kReviewFrom = 70;
constexpr int kAdvancedFrom = 85;

}  // namespace

PretestResult PretestResult::For(int correct, int questions) {
  PretestResult result;
  correct = std::max(correct, 0);
  result.m_iShownCorrect = std::min(correct, std::max(questions, 0));
  // Without questions there is nothing to divide by: 0 %.
  result.m_iPercent = questions > 0 ? std::min(correct * 100 / questions, 100) : 0;
  // Truncation decides the edge cases: 139 of 200 is 69.5 %, taken as 69, and gives 1; 16 of 20
  // (80 %) gives 2 and 17 of 20 (85 %) gives 3.
  if (result.m_iPercent < kReviewFrom) {
    result.m_iRecommendation = 1;
    result.m_strFirstLabel = L"PRETEST_BTN_PRON";
    result.m_iFirstCommand = kPronunciation;
    result.m_strSecondLabel = L"PRETEST_BTN_BEGINNER";
    result.m_iSecondCommand = kBeginner;
    result.m_iFocus = 0;
    return result;
  }
  result.m_iRecommendation = result.m_iPercent < kAdvancedFrom ? 2 : 3;
  result.m_strFirstLabel = L"PRETEST_BTN_REVIEW";
  result.m_iFirstCommand = kBeginner;
  result.m_strSecondLabel = L"PRETEST_BTN_INTERMEDIATE";
  result.m_iSecondCommand = kIntermediate;
  result.m_iFocus = result.m_iRecommendation == 3 ? 1 : 0;
  return result;
}
