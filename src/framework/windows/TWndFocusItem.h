// A focus item that frames a window given by its handle.
#pragma once

#include "framework/windows/TFocusItem.h"

class TWndFocusItem : public TFocusItem {
 public:
  TWndFocusItem(HWND hwnd, int ringCount, COLORREF colour, int margin, int alwaysVisible);

  BOOL GetRect(RECT* rc) override;
  BOOL IsVisible() override;
  plat::CWnd* GetWnd() override { return plat::CWnd::FromHandle(m_hWnd); }

 private:
  HWND m_hWnd;
  int m_iAlwaysVisible;
};
