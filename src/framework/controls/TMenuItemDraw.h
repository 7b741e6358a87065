// The drop-down menu of a menu-bar button: a popup menu whose items are drawn by the framework
// in its text styles and colours. An item's data is a pointer to its text (a std::wstring that
// stays the caller's and must outlive the menu); a separator has no data.
#pragma once

#include <string>

#include "platform/controls/PopupMenu.h"

class TTextManager;

class TMenuItemDraw : public plat::CMenu {
 public:
  TMenuItemDraw(WORD normalStyle, WORD selectedStyle, COLORREF back, COLORREF selectedBack, int padding);

  // Appends an owner-drawn item with the text as its data, or a separator for null.
  BOOL AppendItem(UINT id, const std::wstring* text);

  void MeasureItem(plat::MEASUREITEMSTRUCT* mis) override;
  void DrawItem(plat::DRAWITEMSTRUCT* dis) override;

  WORD m_wNormalStyle;
  WORD m_wSelectedStyle;
  COLORREF m_crBack;
  COLORREF m_crSelectedBack;
  TTextManager* m_pTextManager;
  int m_iPadding;
};
