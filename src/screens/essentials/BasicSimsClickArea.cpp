/*
 * Posts commands to the parent instead of sending them, so the parent acts after the handler here
 * has returned.
 */
#include "screens/essentials/BasicSimsClickArea.h"

#include "framework/controls/TButton.h"

bool CBasicSimsClickArea::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_BUTTON_CLICKED || msg == WM_PICTURE_CLICKED) {
    if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_BUTTON_CLICKED, wParam, lParam);
    *result = 0;
    return true;
  }
  return TPicture::OnMessage(msg, wParam, lParam, result);
}

void CBasicSimsClickArea::OnLButtonUp(UINT flags, POINT pt) {
  // A clickable picture does not pass the release on to the base class.
  if (m_bClickable) {
    if (plat::CWnd* parent = GetParent()) parent->PostMessage(WM_BUTTON_CLICKED, static_cast<WPARAM>(m_iId), 0);
    return;
  }
  TPicture::OnLButtonUp(flags, pt);
}
