// The icons of the media centre (canvas 600) and of the games menu (canvas 640), in their order,
// as the course's switches choose them: an icon is shown when its switch variable is "TRUE" or
// empty (a missing variable counts as empty).
#pragma once

#include <vector>

struct MenuIcon {
  int m_iCommand;
  const wchar_t* m_pszCaption;  // the caption's variable
  const wchar_t* m_pszAnimation;
  const wchar_t* m_pszSwitch;
};

std::vector<MenuIcon> ShownMediaIcons();
std::vector<MenuIcon> ShownGameIcons();
