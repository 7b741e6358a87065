/*
 * Filters a fixed table of icons by the course's switch variables and returns the remaining ones
 * in table order. The copied entries point to string literals, so they stay valid for the whole
 * run.
 */
#include "screens/home/HomeIcons.h"

#include <string>

#include "framework/base/AppVariables.h"

namespace {

struct IconRow {
  HomeIcon m_icon;
  const wchar_t* m_pszSwitch;  // null: always shown
  bool m_bShownWhenEmpty;
};
constexpr IconRow kIcons[] = {
    {{501, L"HOME_ICONTEXT_LESSON", L"ANI_ICONS_LESSONS"}, nullptr, true},
    {{520, L"HOME_ICONTEXT_WORKSHOPS", L"ANI_ICONS_WORKSHOPS"}, nullptr, true},
    {{600, L"HOME_ICONTEXT_MEDIA_CENTER", L"ANI_ICONS_MEDIACENTER"}, nullptr, true},
    {{653, L"HOME_ICONTEXT_MY_PROGRESS", L"ANI_ICONS_PROGRESS"}, L"SHOW_HOME_ICON_MY_PROGRESS", false},
    {{720, L"HOME_ICONTEXT_LESSON_PLAN", L"ANI_ICONS_LESSONPLAN"}, L"SHOW_HOME_ICON_LESSON_PLAN", true},
    {{640, L"HOME_ICONTEXT_GAMES", L"ANI_ICONS_GAMES"}, nullptr, true},
};

bool Shown(const IconRow& row) {
  if (!row.m_pszSwitch) return true;
  const std::wstring value = GetAppString(row.m_pszSwitch);
  // The comparison is exact: "true" or "FALSE" hides the icon, and only an empty value falls back
  // to the row's own default.
  return value == L"TRUE" || (value.empty() && row.m_bShownWhenEmpty);
}

}  // namespace

std::vector<HomeIcon> ShownHomeIcons() {
  std::vector<HomeIcon> icons;
  for (const IconRow& row : kIcons)
    if (Shown(row)) icons.push_back(row.m_icon);
  return icons;
}
