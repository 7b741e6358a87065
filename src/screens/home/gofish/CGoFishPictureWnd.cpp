/*
 * Stands between the table's controls and the screen: what the children send to this window goes
 * on to its parent, and the parent's answer comes back. Painting stays here, with the cards drawn
 * over the picture. The card array belongs to someone else and may be unset, in which case just
 * the picture appears.
 */
#include "screens/home/gofish/CGoFishPictureWnd.h"

#include "framework/drawing/WindowDC.h"
#include "platform/window/MessageApi.h"

namespace {

bool Forwarded(UINT msg) { return msg == WM_APP + 23 || msg == WM_APP + 11 || msg == WM_APP + 27 || msg == WM_APP + 53; }

}  // namespace

bool CGoFishPictureWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Sent, not posted, so the parent's result can be returned to whoever sent the message.
  if (Forwarded(msg) && GetParent()) {
    *result = plat::SendMessageW(GetParent()->m_hWnd, msg, wParam, lParam);
    return true;
  }
  return TPicture::OnMessage(msg, wParam, lParam, result);
}

void CGoFishPictureWnd::OnPaint() {
  TPicture::OnPaint();
  if (!m_pCards) return;
  // The cards need a device context of their own after the base class has painted; drawn earlier,
  // they would be covered by the picture.
  WindowDC window(m_hWnd);
  for (CGoFishCard& card : *m_pCards) card.Draw(window.Get());
}

// Packs x into the low word and y into the high word: (300, 200) becomes 0x00C8012C. The point is
// not converted, so the parent receives it in this window's coordinates.
void CGoFishPictureWnd::OnLButtonUp(UINT flags, POINT pt) {
  if (GetParent())
    plat::SendMessageW(GetParent()->m_hWnd, WM_LBUTTONUP, flags,
                       static_cast<LPARAM>((pt.x & 0xFFFF) | ((pt.y & 0xFFFF) << 16)));
}

BOOL CGoFishPictureWnd::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  if (!GetParent()) return TPicture::OnSetCursor(hwnd, hitTest, message);
  return static_cast<BOOL>(plat::SendMessageW(GetParent()->m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                                              static_cast<LPARAM>(hitTest | (message << 16))));
}
