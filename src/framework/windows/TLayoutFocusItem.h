// A focus item that frames a child through its layout record.
#pragma once

#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TFocusItem.h"

class TLayoutFocusItem : public TFocusItem {
 public:
  explicit TLayoutFocusItem(TCtrlLayout* layout) : m_pLayout(layout) {}

  BOOL GetRect(RECT* rc) override;
  BOOL IsVisible() override;
  plat::CWnd* GetWnd() override;

  int m_iAlwaysVisible = 0;

 private:
  TCtrlLayout* m_pLayout;
};
