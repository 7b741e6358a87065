/*
 * Turns mouse messages into hover, press and click for a child window that paints from its own
 * surface. OnMouseMove feeds OnTrack, which takes the mouse capture on entry so that it also sees
 * the pointer leave. OnPress and OnRelease act only while the pointer hovers, and a release runs
 * Fire and SendClick. Changes of look go through ShowState, mostly as m_iStateBase plus an offset.
 * Create must come first, since it sets the parent whose surface gives the depth and background.
 */
#include "framework/controls/TToy.h"

#include <algorithm>
#include <new>

#include "framework/windows/TWnd.h"
#include "framework/base/WinApp.h"
#include "platform/draw/CDC.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

constexpr std::uintptr_t kHandCursorResource = 165;

}  // namespace

TToy::TToy() {
  m_stBlit.m_iMode = TBlitOptions::kModeOpaque;  // {0, 1, 0, 8, 0, 0, 0}
}

TToy::~TToy() = default;

void TToy::SetBlitDepth(const TBackDrop* surface, TBlitOptions& options) {
  options.m_iDepth = surface && surface->m_iDepth == 24 ? 24 : 8;
}

TBackDrop* TToy::ParentSurface() const {
  auto* parent = dynamic_cast<TWnd*>(m_pParentWnd);
  return parent ? parent->GetSurface() : nullptr;
}

BOOL TToy::Create(int x, int y, int width, int height, plat::CWnd* parent) {
  m_rcWindow = RECT{x, y, x + width, y + height};
  m_pParentWnd = parent;
  // ParentSurface reads m_pParentWnd, so the parent is stored first. The window is created without
  // WS_VISIBLE and stays hidden until shown.
  SetBlitDepth(ParentSurface(), m_stBlit);
  const wchar_t* cls = plat::AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  if (!CreateEx(0, cls, L"TButton", WS_CHILD | WS_CLIPSIBLINGS, x, y, width, height, SafeHwnd(parent), nullptr))
    return FALSE;
  m_hHandCursor = plat::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(kHandCursorResource));
  m_hArrowCursor = plat::LoadCursorW(nullptr, IDC_ARROW);
  Resize(width, height, 1);
  return TRUE;
}

void TToy::Resize(int width, int height, int) {
  // Dropped first, so a failed allocation leaves null and OnPaint falls back to the base class.
  m_pSurface.reset();
  if (m_hWnd && m_pParentWnd) {
    RECT rc;
    plat::GetWindowRect(m_hWnd, &rc);
    plat::MapWindowPoints(nullptr, m_pParentWnd->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    m_rcWindow = rc;
  }
  m_iWidth = width;
  m_iHeight = height;
  const TBackDrop* parent = ParentSurface();
  try {
    if (parent && parent->m_iDepth != 8) {
      m_pSurface = std::make_unique<TBackDrop>(width, height, m_crFill, parent->m_iDepth);
    } else {
      // At 8 bits the fill is a palette index passed through the colour parameter.
      m_pSurface = std::make_unique<TBackDrop>(width, height, static_cast<COLORREF>(m_iFillIndex), 8);
    }
  } catch (const std::bad_alloc&) {
    // Drawing tests the surface first.
  }
}

void TToy::DrawBackground(TBackDrop* target) {
  if (!target) target = m_pSurface.get();
  TBackDrop* source = ParentSurface();
  if (!target || !source) return;
  RECT src = m_rcWindow;
  // The rectangle moves down by the parent's offset: rows 10 to 30 with an offset of 100 read rows
  // 110 to 130.
  if (auto* parent = dynamic_cast<TWnd*>(m_pParentWnd); parent && parent->GetBackDropOffset() > 0) {
    src.top += parent->GetBackDropOffset();
    src.bottom += parent->GetBackDropOffset();
  }
  target->BlitStrip(source, src, &m_stBlit);
}

void TToy::LoseCapture() {
  // Another window may hold the capture by now; only this window's own is released.
  if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
  m_bCaptured = 0;
}

void TToy::Enable(BOOL enable) {
  m_bEnabled = enable;
  // With fewer than four states there is no disabled picture, so only the flag changes.
  if (m_iStateCount >= 4) ShowState(enable ? m_iStateBase : m_iStateBase + 3, FALSE);
}

void TToy::SetTracking(BOOL tracking) {
  m_bTracking = tracking;
  LoseCapture();
  m_bPressed = 0;
}

void TToy::SetLabelPos(int mode) {
  m_iLabelPos = mode;
  ShowState(m_iState, TRUE);
}

void TToy::SetImagePos(int mode) {
  m_iImagePos = mode;
  ShowState(m_iState, TRUE);
}

void TToy::OnTrack(int x, int y) {
  if (!m_bEnabled) {
    plat::SetCursor(m_hArrowCursor);
    LoseCapture();
    m_bPressed = 0;
    return;
  }
  if (m_bCaptured) {
    POINT pt{x, y};
    // m_rcWindow is in parent coordinates, so the point is mapped too: with left at 100, a client
    // x of -5 becomes 95 and counts as outside.
    plat::MapWindowPoints(m_hWnd, SafeHwnd(m_pParentWnd), &pt, 1);
    const bool inside = pt.x >= m_rcWindow.left && pt.x < m_rcWindow.right && pt.y >= m_rcWindow.top &&
                        pt.y < m_rcWindow.bottom;
    if (!inside) {
      LoseCapture();
      m_bPressed = 0;
      OnMouseLeave(x, y);
      return;
    }
    if (m_pHoverCallback) {
      Notification n{this, m_nCommand, m_nParam};
      m_pHoverCallback->Invoke(&n);
    }
    // A miss inside the rectangle keeps m_bPressed, unlike leaving the rectangle, so coming back
    // with the button down shows the pressed state again.
    if (HitTest(x, y)) return;
    LoseCapture();
    OnMouseLeave(x, y);
    return;
  }
  if (HitTest(x, y)) {
    plat::SetCapture(m_hWnd);
    m_bCaptured = 1;
    OnMouseEnter(x, y);
  }
}

void TToy::OnMouseEnter(int, int) {
  m_bHover = 1;
  if (m_iStateCount < 2) return;
  if (m_bPressed && m_iStateCount > 2) {
    ShowState(m_iStateBase + 2, FALSE);
  } else if (!m_bPressed && m_iStateCount > 1) {
    ShowState(m_iStateBase + 1, FALSE);
  }
  if (m_bHandCursor) plat::SetCursor(m_hHandCursor);
}

void TToy::OnMouseLeave(int, int) {
  m_bHover = 0;
  ShowState(m_iStateBase, FALSE);
  if (m_bHandCursor) plat::SetCursor(m_hArrowCursor);
}

void TToy::OnPress(int, int, UINT) {
  if (!m_bHover) return;
  m_bPressed = 1;
  if (m_iStateCount > 2) ShowState(m_iStateBase + 2, FALSE);
  if (plat::CWnd* main = GetMainFrame()) plat::SetActiveWindow(main->m_hWnd);
}

void TToy::OnRelease(int, int, UINT) {
  if (!m_bHover) return;
  // Toggled before Fire, so a click callback already sees the new IsChecked value. From unchecked,
  // the base goes from 0 to 3 and hover then shows state 4.
  if (m_iStateCount == 6) {
    m_bChecked = !m_bChecked;
    m_iStateBase = m_bChecked ? 3 : 0;
  }
  ShowState(m_iStateBase, FALSE);
  m_bFired = 1;
  Fire();
  LoseCapture();
  m_bPressed = 0;
  Invalidate(TRUE);
}

bool TToy::SendClick() {
  // A posted click is handled later by the parent; the callback below runs before this returns,
  // and its Notification lives on the stack only for that call.
  if (m_iNotifyMode == 0 && m_pParentWnd) {
    m_pParentWnd->PostMessage(WM_TOY_CLICKED, static_cast<WPARAM>(m_nCommand), static_cast<LPARAM>(m_nParam));
    return true;
  }
  if (m_iNotifyMode == 1 && m_pClickCallback) {
    Notification n{this, m_nCommand, m_nParam};
    m_pClickCallback->Invoke(&n);
    return true;
  }
  return false;
}

void TToy::Fire() {
  if (SendClick()) ShowState(m_iStateBase, FALSE);
  m_bFired = 0;
}

LRESULT TToy::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Also arrives when another window takes the capture; clearing the flag lets the next move enter
  // afresh.
  if (msg == WM_CAPTURECHANGED) {
    m_bCaptured = 0;
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

void TToy::OnLButtonDown(UINT flags, POINT pt) {
  if (m_bTracking && m_bEnabled) OnPress(pt.x, pt.y, flags);
  CWnd::OnLButtonDown(flags, pt);
}

void TToy::OnLButtonUp(UINT flags, POINT pt) {
  if (m_bTracking && m_bEnabled && m_bPressed) {
    // Cleared first, so a release off the control, which OnRelease ignores, still ends the press.
    m_bPressed = 0;
    OnRelease(pt.x, pt.y, flags);
  }
  CWnd::OnLButtonUp(flags, pt);
}

void TToy::OnMouseMove(UINT flags, POINT pt) {
  if (m_bTracking) OnTrack(pt.x, pt.y);
  CWnd::OnMouseMove(flags, pt);
}

void TToy::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Resize(cx, cy, 0);
  if (m_bLaidOut) {
    OnSizeRefresh();
    ShowState(m_iState, FALSE);
  }
}

void TToy::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  CWnd::OnWindowPosChanged(pos);
  if (pos) m_rcWindow = RECT{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
  OnPositionRefresh();
  ShowState(m_iState, FALSE);
}

void TToy::OnPaint() {
  if (!m_pSurface) {
    CWnd::OnPaint();
    return;
  }
  plat::PAINTSTRUCT ps;
  plat::BeginPaint(m_hWnd, &ps);
  plat::CDC dc;
  dc.Attach(ps.hdc);
  auto* parent = dynamic_cast<TWnd*>(m_pParentWnd);
  if (m_pSurface->m_iDepth == 8 && parent && parent->GetPalette()) {
    dc.SelectPalette(parent->GetPalette(), FALSE);
    dc.RealizePalette();
  }
  m_pSurface->Draw(&dc, 0, 0, m_iWidth, m_iHeight, 0, 0, m_iWidth, m_iHeight);
  // The device context belongs to BeginPaint; detaching keeps the CDC destructor from deleting it.
  dc.Detach();
  plat::EndPaint(m_hWnd, &ps);
}
