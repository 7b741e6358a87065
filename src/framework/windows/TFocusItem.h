// An item of a screen's focus list: something the screen frames with coloured rings.
#pragma once

#include "platform/window/CWnd.h"

class TFocusItem {
 public:
  virtual ~TFocusItem() = default;
  // The rectangle to frame in the screen's client coordinates; false when there is none.
  virtual BOOL GetRect(RECT* rc) = 0;
  virtual BOOL IsVisible() = 0;
  virtual plat::CWnd* GetWnd() = 0;

  int m_iRingCount = 0;
  COLORREF m_crColor = 0;
  int m_iMargin = 0;
};
