// The home screen's section icons, in their order, as the course's switches choose them: the
// progress icon only when SHOW_HOME_ICON_MY_PROGRESS is "TRUE", the lesson-plan icon when
// SHOW_HOME_ICON_LESSON_PLAN is "TRUE" or empty (missing counts as empty), the others always.
#pragma once

#include <vector>

struct HomeIcon {
  int m_iCommand;
  const wchar_t* m_pszCaption;  // the caption's variable
  const wchar_t* m_pszAnimation;
};

std::vector<HomeIcon> ShownHomeIcons();
