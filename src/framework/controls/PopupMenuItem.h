// One item of a TPopupMenu: a text, a separator or an item that opens a sub-menu (which it owns).
#pragma once

#include <memory>
#include <string>

#include "platform/draw/CGdiObject.h"

class TPopupMenu;

struct PopupMenuItem {
  static constexpr UINT kAlwaysSet = 0x100;
  static constexpr UINT kHighlighted = 0x8000;

  UINT_PTR m_nId = 0;
  UINT m_nFlags = kAlwaysSet;
  COLORREF m_crText = 0;
  UINT m_nFormat = 0;
  RECT m_rcItem;
  std::wstring m_strText;
  std::unique_ptr<plat::CFont> m_pFont;
  std::unique_ptr<TPopupMenu> m_pSubMenu;
  DWORD m_dwData = 0;
};
