// What the pretest's results page shows for a number of right answers out of the questions of
// both parts: the right answers shown (never more than the questions), the percentage (integer,
// truncated, at most 100; 0 without questions), the recommendation (1 below 70 %, 2 from 70 to 84,
// 3 from 85), the two buttons' label variables and commands (112 pronunciation, 113 the beginner
// or review chapter, 114 the intermediate one) and which of them takes the focus.
#pragma once

#include <string>

struct PretestResult {
  static constexpr int kPronunciation = 112;
  static constexpr int kBeginner = 113;
  static constexpr int kIntermediate = 114;

  int m_iShownCorrect = 0;
  int m_iPercent = 0;
  int m_iRecommendation = 1;
  std::wstring m_strFirstLabel;   // a variable name
  int m_iFirstCommand = 0;
  std::wstring m_strSecondLabel;  // a variable name
  int m_iSecondCommand = 0;
  int m_iFocus = 0;               // 0 the first button, 1 the second

  static PretestResult For(int correct, int questions);
};
