// One menu of the menu bar: a row of buttons with the menu's hover, pressed and title buttons,
// and its background (the bar's background with the buttons' normal images drawn in).
#pragma once

#include <memory>
#include <vector>

#include "framework/controls/MenuBarButton.h"

class MenuBarMenu {
 public:
  MenuBarMenu(TMenuBar* owner, UINT key) : m_nKey(key), m_pOwner(owner) {}

  MenuBarButton* FindButton(UINT key) const {
    for (const auto& b : m_arrButtons)
      if (b->m_nKey == key) return b.get();
    return nullptr;
  }
  MenuBarButton* ButtonAt(POINT pt) const {
    for (const auto& b : m_arrButtons)
      if (pt.x >= b->m_rc.left && pt.x < b->m_rc.right && pt.y >= b->m_rc.top && pt.y < b->m_rc.bottom) return b.get();
    return nullptr;
  }

  UINT m_nKey;
  std::vector<std::unique_ptr<MenuBarButton>> m_arrButtons;
  BOOL m_bActive = FALSE;
  MenuBarButton* m_pHover = nullptr;
  MenuBarButton* m_pPressed = nullptr;
  MenuBarButton* m_pTitle = nullptr;
  std::unique_ptr<TBackDrop> m_pBackground;
  TMenuBar* m_pOwner;
};
