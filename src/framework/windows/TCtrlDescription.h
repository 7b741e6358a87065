// What LoadCtrlString fills for a control: placement, two colours and text from one string resource.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

struct TCtrlDescription {
  static constexpr BYTE kWantLayout = 1;  // rectangle and colours
  static constexpr BYTE kWantText = 2;

  BYTE m_byKind = 0;      // kWantLayout and/or kWantText
  UINT m_nStringId = 0;   // the string resource
  RECT m_stRect;          // the layout string's second rectangle
  COLORREF m_clrFirst = 0;
  COLORREF m_clrSecond = 0;
  std::wstring m_strText;
};
