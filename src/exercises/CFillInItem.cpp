/*
 * Destroys or toggles whichever windows an item has: each member is tested for both object and
 * window, since one kind of item fills only some.
 */
#include "exercises/CFillInItem.h"

CFillInItem::~CFillInItem() {
  if (m_pLabel && m_pLabel->m_hWnd) m_pLabel->DestroyWindow();
  if (m_pBlank && m_pBlank->m_hWnd) m_pBlank->DestroyWindow();
  if (m_pButton && m_pButton->m_hWnd) m_pButton->DestroyWindow();
}

void CFillInItem::Show(bool show) {
  const int cmd = show ? SW_SHOW : SW_HIDE;
  if (m_pLabel && m_pLabel->m_hWnd) m_pLabel->ShowWindow(cmd);
  if (m_pBlank && m_pBlank->m_hWnd) m_pBlank->ShowWindow(cmd);
  if (m_pButton && m_pButton->m_hWnd) m_pButton->ShowWindow(cmd);
}
