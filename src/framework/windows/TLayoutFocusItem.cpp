/*
 * Answers for a focus item from its layout record: the rectangle is stored there, while visibility
 * and window come from the record's window handle.
 */
#include "framework/windows/TLayoutFocusItem.h"

#include "platform/window/WindowApi.h"

BOOL TLayoutFocusItem::GetRect(RECT* rc) {
  if (!m_pLayout || !rc) return FALSE;
  *rc = m_pLayout->GetCurrentRect();
  return TRUE;
}

BOOL TLayoutFocusItem::IsVisible() {
  if (m_iAlwaysVisible) return TRUE;
  return m_pLayout && plat::IsWindowVisible(m_pLayout->GetHwnd());
}

plat::CWnd* TLayoutFocusItem::GetWnd() { return m_pLayout ? plat::CWnd::FromHandle(m_pLayout->GetHwnd()) : nullptr; }
