/*
 * Runs a small child window that paints itself and can be dragged with the mouse. The mouse
 * handlers step m_iState through press, drag and drop, and report to the parent by SendMessage, so
 * the parent has finished its handling before the handler goes on. m_rcHome ties the parts
 * together: a press records it, the parent can replace it, and ReturnHome moves back to it.
 * Changes of picture, text, frame or highlight repaint only if the window exists, so they also
 * work before Create.
 */
#include "exercises/CDragAnimation.h"

#include "framework/base/AppVariables.h"
#include "framework/controls/AnimationCursor.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

using plat::CWnd;
IMPLEMENT_DYNAMIC(CDragAnimation, CWnd)

namespace {

constexpr int kHighlightFrames = 2;

}  // namespace

CDragAnimation::CDragAnimation(int draggable)
    : m_bDraggable(draggable), m_pAnimation(std::make_unique<CAnimation>(0, CAnimation::kDrawDib)) {}

CDragAnimation::~CDragAnimation() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDragAnimation::Create(plat::CWnd* parent, const RECT& rc, int id) {
  m_iID = id;
  m_rcHome = rc;
  // No background brush is given, because OnPaint covers the whole client area and OnEraseBkgnd
  // leaves it alone.
  const wchar_t* cls = plat::AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadControlCursor(CAnimation::kArrowCursor),
                                                 nullptr, nullptr);
  if (!CreateEx(0, cls, L"DragWindow", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rc, parent, static_cast<UINT>(id)))
    return FALSE;
  m_bPlaced = 1;
  m_iState = kStateIdle;
  return TRUE;
}

BOOL CDragAnimation::LoadPicture(const std::wstring& name) {
  // The old animation is dropped before loading, so a failed load does not keep the former
  // picture.
  m_pAnimation = std::make_unique<CAnimation>(0, CAnimation::kDrawDib);
  const BOOL loaded = m_pAnimation->LoadAnimation(name, 0, 0) ? TRUE : FALSE;
  if (m_hWnd) Invalidate(TRUE);
  return loaded;
}

void CDragAnimation::SetText(const std::wstring& text) {
  m_strText = text;
  if (m_hWnd) Invalidate(TRUE);
}

void CDragAnimation::SetFrame(int frame) {
  m_iFrame = frame;
  if (m_hWnd) Invalidate(TRUE);
}

void CDragAnimation::SetHighlighted(BOOL on) {
  if (m_bHighlighted == on) return;
  m_bHighlighted = on;
  if (m_hWnd) Invalidate(TRUE);
}

void CDragAnimation::ReturnHome() {
  m_iState = kStateIdle;
  if (m_hWnd) MoveWindow(m_rcHome, TRUE);
}

void CDragAnimation::CountUse(int more) {
  // A negative count means unlimited use and is left as it is. With 2 uses, the first CountUse(-1)
  // leaves 1 and the second reaches 0 and hides the window, unless it holds an item.
  if (m_iUsesLeft < 0) return;
  m_iUsesLeft += more;
  if (m_iUsesLeft <= 0 && m_arrHeld.empty() && m_hWnd) ShowWindow(SW_HIDE);
}

LPARAM CDragAnimation::ParentPoint(POINT pt) const {
  POINT corners[1] = {pt};
  if (plat::CWnd* parent = GetParent()) plat::MapWindowPoints(m_hWnd, parent->m_hWnd, corners, 1);
  // The casts keep the low 16 bits, so a negative coordinate survives as long as the receiver
  // reads each half back as a signed short.
  return MAKELPARAM(static_cast<WORD>(corners[0].x), static_cast<WORD>(corners[0].y));
}

void CDragAnimation::Notify(UINT msg, POINT pt) {
  if (plat::CWnd* parent = GetParent())
    parent->SendMessage(msg, reinterpret_cast<WPARAM>(m_hWnd), ParentPoint(pt));
}

void CDragAnimation::OnLButtonDown(UINT, POINT pt) {
  // Without a press the state stays unchanged, so the release on an idle window goes through the
  // default branch of OnLButtonUp as a click.
  if (!m_bDraggable) return;
  RECT rc;
  GetWindowRect(&rc);
  if (plat::CWnd* parent = GetParent()) parent->ScreenToClient(&rc);
  m_rcHome = rc;
  m_ptPress = pt;
  plat::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Capture keeps the moves and the release coming here after the cursor has left the window.
  plat::SetCapture(m_hWnd);
  plat::SetCursor(LoadControlCursor(kDragCursor));
  m_iState = kStatePressed;
}

void CDragAnimation::OnMouseMove(UINT, POINT pt) {
  if (m_iState == kStatePressed) m_iState = kStateDragging;
  if (m_iState != kStateDragging) return;
  // Sent before the move, because pt is relative to the window's present position and would
  // convert to the wrong parent point afterwards.
  Notify(WM_DRAG_MOVE, pt);
  RECT rc;
  GetWindowRect(&rc);
  plat::CWnd* parent = GetParent();
  if (parent) parent->ScreenToClient(&rc);
  // The press point is the fixed grip inside the window. Pressed at x 10 and now read at 14, the
  // window moves by 4, after which the same cursor position reads 10 again.
  const int dx = pt.x - m_ptPress.x;
  const int dy = pt.y - m_ptPress.y;
  if (dx != 0 || dy != 0)
    MoveWindow(RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy}, TRUE);
}

void CDragAnimation::OnLButtonUp(UINT, POINT pt) {
  switch (m_iState) {
    case kStateDragging:
      // The state changes before the capture is released, because releasing it triggers
      // OnCaptureChanged, which would send a window still in the dragging state home.
      m_iState = kStateDropped;
      if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
      plat::SetCursor(LoadControlCursor(CAnimation::kArrowCursor));
      Notify(WM_DRAG_DROP, pt);
      break;
    case kStatePressed:
    case kStateDropped:
      m_iState = kStateIdle;
      if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
      Notify(WM_DRAG_CLICK, pt);
      break;
    default:
      Notify(WM_DRAG_CLICK, pt);
      break;
  }
}

void CDragAnimation::OnCaptureChanged(HWND newCapture) {
  if (newCapture == m_hWnd) return;
  if (m_iState == kStatePressed || m_iState == kStateDragging) ReturnHome();
}

BOOL CDragAnimation::OnSetCursor(HWND, UINT, UINT) {
  const WORD cursor = m_iState == kStateDragging || m_iState == kStatePressed ? kDragCursor
                      : (m_bDraggable || m_bClickable)                         ? CAnimation::kHandCursor
                                                                               : CAnimation::kArrowCursor;
  plat::SetCursor(LoadControlCursor(cursor));
  return TRUE;
}

BOOL CDragAnimation::OnEraseBkgnd(HDC) { return TRUE; }

void CDragAnimation::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  RECT client;
  GetClientRect(&client);
  int stretch = 1;
  if (m_pAnimation && m_pAnimation->GetAnimation()) {
    m_pAnimation->DrawFrame(&dc, m_iFrame, &client, &stretch);
  } else {
    HBRUSH white = plat::CreateSolidBrush(RGB(255, 255, 255));
    plat::FillRect(dc, &client, white);
    plat::DeleteObject(white);
  }
  if (!m_strText.empty()) {
    const HGDIOBJ oldFont = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.SetBkMode(plat::TRANSPARENT);
    RECT measured = client;
    // This pass only measures the wrapped text. With a client height of 65 and a text height of
    // 30, the second pass starts at 35 / 2 = 17.
    dc.DrawText(m_strText, &measured, plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_NOPREFIX | plat::DT_CALCRECT);
    RECT text = client;
    const int height = measured.bottom - measured.top;
    text.top = client.top + ((client.bottom - client.top) - height) / 2;
    text.bottom = text.top + height;
    dc.DrawText(m_strText, &text, plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_NOPREFIX);
    if (oldFont) dc.SelectObject(oldFont);
  }
  if (m_bHighlighted) {
    HBRUSH teal = plat::CreateSolidBrush(GetAppColor(L"TEAL_TEXT"));
    RECT ring = client;
    for (int i = 0; i < kHighlightFrames; ++i) {
      plat::FrameRect(dc, &ring, teal);
      plat::InflateRect(&ring, -1, -1);
    }
    plat::DeleteObject(teal);
  }
  plat::EndPaint(m_hWnd, &ps);
  // The handle belongs to BeginPaint and EndPaint, so dc must let go of it before its destructor
  // runs.
  dc.Detach();
}
