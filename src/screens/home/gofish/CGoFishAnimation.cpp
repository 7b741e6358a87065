/*
 * Places an animated button from its layout string and reports mouse events to the parent window.
 * Create has to succeed first, since it stores the command id that the posted messages carry.
 * Clicks and cursor requests then go to the parent, each under its own flag, before the base class
 * handles them.
 */
#include "screens/home/gofish/CGoFishAnimation.h"

#include "framework/base/AppVariables.h"
#include "framework/windows/LayoutString.h"
#include "screens/home/gofish/GoFishFrameSize.h"

BOOL CGoFishAnimation::Create(plat::CWnd* parent, const std::wstring& name, int id, WORD cursorId, BOOL show) {
  m_iCommandId = id;
  m_iCursorId = cursorId;
  RECT layout{};
  COLORREF background = 0;
  COLORREF text = 0;
  LoadLayoutString(static_cast<UINT>(id), layout, background, text, false, false);
  if (!LoadAnimation(name, 0, 0)) return FALSE;
  RECT rc = layout;
  // A layout with no width or no height gives just the position, and the first frame gives the
  // size: left = right = 100 with a frame 40 wide makes right 140.
  if (rc.right <= rc.left || rc.bottom <= rc.top) {
    const SIZE size = FirstFrameSize(*this);
    rc.right = rc.left + size.cx;
    rc.bottom = rc.top + size.cy;
  }
  // Created hidden so that the region below is in place before the window can be seen.
  SetVisibleOnCreate(0);
  SetBackColor(background);
  if (!CreateInPlaceOf(parent, id, &rc, 0, 0)) return FALSE;
  // A background of the BLACK colour skips the region, so the window keeps its full rectangle.
  if (background != GetAppColor(L"BLACK")) SetFrameRegion(0, background);
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void CGoFishAnimation::OnLButtonUp(UINT flags, POINT pt) {
  // Posted, not sent, so the base class finishes with this object before the parent acts on the
  // click. The object must still exist when the message is read.
  if (m_bClickable && GetParent())
    GetParent()->PostMessage(WM_GOFISH_CLICK, static_cast<WPARAM>(m_iCommandId), reinterpret_cast<LPARAM>(this));
  CAnimation::OnLButtonUp(flags, pt);
}

BOOL CGoFishAnimation::OnSetCursor(HWND hwnd, UINT hitTest, UINT message) {
  if (m_bHover && GetParent())
    GetParent()->PostMessage(WM_GOFISH_HOVER, static_cast<WPARAM>(m_iCommandId), reinterpret_cast<LPARAM>(this));
  return CAnimation::OnSetCursor(hwnd, hitTest, message);
}
