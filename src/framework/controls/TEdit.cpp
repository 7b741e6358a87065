/*
 * Runs an edit control that supplies its own colours and keeps a small button and a bottom line in
 * its non-client area. The colour setters store values and mark m_bColoursChanged; Repaint then
 * realizes the palette and redraws, and the colours are handed out in OnChildNotify. OnNcCalcSize
 * works out m_rcButton in window coordinates, and painting, hit testing, presses and releases rely
 * on that rectangle, so it must be laid out before they can find the button. A press on the button
 * sets bits in m_wButtonFlags and takes the mouse capture, and OnLButtonUp undoes both.
 */
#include "framework/controls/TEdit.h"

#include <algorithm>

#include "framework/base/AppVariables.h"
#include "framework/drawing/FramePalette.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "framework/drawing/PaletteCopy.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "framework/base/Trace.h"
#include "platform/draw/CDC.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

using plat::CEdit;
IMPLEMENT_DYNCREATE(TEdit, CEdit)

namespace {
constexpr int kFrameBitmapId = 162;
// m_wButtonFlags starts as 4, which is kRightSide alone: the button is up and sits to the right of
// the text. kPressed selects the pushed look and kTracking marks a press that began on the button.
constexpr WORD kPressed = 0x1;
constexpr WORD kTracking = 0x2;
constexpr WORD kRightSide = 0x4;

bool Inside(const RECT& rc, POINT pt) { return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom; }
}  // namespace

TEdit::TEdit() : TEdit(0, GetAppColor(L"BLACK_TEXT"), GetAppColor(L"WHITE_BACKGROUND"), nullptr) {}

TEdit::TEdit(int limit, COLORREF textColour, COLORREF backColour, void* owner)
    : m_iLimit(limit),
      m_crText(textColour),
      m_crBack(backColour),
      m_pOwner(owner),
      m_pTextManager(GetTextManager()),
      m_crNormalText(textColour) {
  RemakeBrush();
  SetFrameBitmap(kFrameBitmapId);
}

TEdit::~TEdit() {
  // The window goes while the members still exist, because messages sent during its destruction
  // can still reach the handlers here.
  if (m_hWnd) plat::CWnd::DestroyWindow();
}

void TEdit::RemakeBrush() {
  m_Brush.DeleteObject();
  if (!m_Brush.CreateSolidBrush(m_crBack)) Trace(L"TEdit::TEdit - CreateSolidBrush failed. Enhancements will not work.\n");
}

BOOL TEdit::Create(DWORD style, const RECT& rc, plat::CWnd* parent, UINT id) {
  m_nId = id;
  m_bReadOnly = (style & plat::ES_READONLY) ? 1 : 0;
  if (!CEdit::Create(style, rc, parent, id)) return 0;
  if (m_hFrameBitmap) AskFrameLayout();
  SetPalette(GetFramePalette());
  return 1;
}

void TEdit::AskFrameLayout() {
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE although the window neither moves nor
  // changes size; the other flags make it ignore the zeros.
  plat::CWnd::SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void TEdit::SetText(const std::wstring& text) {
  m_strText = text;
  SetWindowText(text);
}

void TEdit::SetTextColor(COLORREF colour, BOOL redraw) {
  // Setting both keeps a later end of the flyover from bringing back the old colour.
  m_crText = m_crNormalText = colour;
  m_bColoursChanged = 1;
  if (redraw) Repaint();
}

void TEdit::SetBackColor(COLORREF colour, BOOL redraw) {
  m_crBack = colour;
  RemakeBrush();
  m_bColoursChanged = 1;
  if (redraw) Repaint();
}

void TEdit::SetTextStyle(WORD number) {
  if (number == m_wTextStyle) return;
  m_wTextStyle = number;
  TTextStyle* style = m_pTextManager ? m_pTextManager->GetStyle(number) : nullptr;
  if (!style) return;
  SetFont(style->GetFont());
  m_crText = m_crNormalText = style->m_crText;
  m_crBack = style->m_crBack;
  RemakeBrush();
  m_bColoursChanged = 1;
  Repaint();
}

// Builds a font of its own from the LOGFONT, so the caller's may be deleted afterwards. WM_SETFONT
// leaves ownership with the sender, which is why the copy is kept in m_pFont.
void TEdit::SetFont(plat::CFont* font) {
  m_pFont.reset();
  if (!font || !font->m_hObject) return;
  plat::LOGFONTW lf{};
  font->GetLogFont(&lf);
  m_pFont = std::make_unique<plat::CFont>();
  m_pFont->CreateFontIndirect(&lf);
  if (m_hWnd) SendMessage(plat::WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->m_hObject), TRUE);
}

void TEdit::SetReadOnly(BOOL readOnly) {
  m_bReadOnly = readOnly ? 1 : 0;
  if (m_hWnd) CEdit::SetReadOnly(readOnly);
}

void TEdit::SetFlyover(BOOL on, COLORREF colour) {
  m_bFlyover = on ? 1 : 0;
  m_crFlyoverText = colour;
  // Ends a hover that is under way, so the mouse is not left captured after the flyover is
  // switched off. Capture is released only if this window holds it.
  if (m_bHoverCapture) {
    m_bHoverCapture = 0;
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
  }
  m_crText = m_crNormalText;
  m_bColoursChanged = 1;
  if (m_hWnd) Repaint();
}

void TEdit::SetKillFocusCallback(const TCallback* callback) { m_pCallback = CloneCallback(callback); }

BOOL TEdit::SetFrameBitmap(int id) {
  // The lookup name is made from the number, 162 giving "#162". A null result makes FrameButtonOn
  // false.
  m_hFrameBitmap = FindListBitmap(L"#" + std::to_wstring(id));
  if (m_bShowButton && m_hWnd) AskFrameLayout();
  return 1;
}

void TEdit::ShowFrameButton(BOOL on) {
  m_bShowButton = on ? 1 : 0;
  if (on && m_hWnd) AskFrameLayout();
}

void TEdit::SetPalette(plat::CPalette* palette) {
  m_pPalette.reset();
  if (!palette || !palette->m_hObject) return;
  m_pPalette = CopyPalette(palette);
}

void TEdit::Repaint() {
  if (!m_hWnd) return;
  if (m_bColoursChanged) {
    SetPalette(GetFramePalette());
    if (plat::CPalette* frame = GetFramePalette()) {
      plat::CDC dc;
      // The wrapper only borrows the window's DC: Detach takes it out again so that ReleaseDC, not
      // the wrapper's destructor, ends its use.
      dc.Attach(GetDC());
      dc.SelectPalette(frame, FALSE);
      dc.RealizePalette();
      ReleaseDC(dc.Detach());
    }
    m_bColoursChanged = 0;
  }
  Invalidate(TRUE);
  UpdateWindow();
}

void TEdit::OnKillFocus() {
  if (!m_pCallback) return;
  // The structure lives on the stack, so the callback may use its address only during the call.
  // Enter followed by a loss of focus invokes the callback twice.
  TFinished finished{this, m_dwCallbackData};
  m_pCallback->Invoke(&finished);
}

BOOL TEdit::PreTranslateMessage(plat::MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) OnEnter();
  else if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) OnEscapeKey();
  // The key still goes on to the base, so the hooks do not swallow it.
  return CEdit::PreTranslateMessage(msg);
}

BOOL TEdit::DestroyWindow() {
  m_pFont.reset();
  return CEdit::DestroyWindow();
}

// Answers messages about the control that its parent received. A read-only or disabled edit asks
// with WM_CTLCOLORSTATIC, so both colour messages are treated alike. SetBkColor colours the cells
// behind the characters and the returned brush fills the rest, so the two have to match.
BOOL TEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == plat::WM_CTLCOLOREDIT || msg == plat::WM_CTLCOLORSTATIC) {
    plat::CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    if (plat::CPalette* frame = GetFramePalette()) {
      dc.SelectPalette(frame, FALSE);
      dc.RealizePalette();
    }
    dc.SetBkColor(m_crBack);
    dc.SetTextColor(m_crText);
    dc.Detach();
    *result = reinterpret_cast<LRESULT>(m_Brush.m_hObject);
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(static_cast<DWORD_PTR>(wParam)) == plat::EN_KILLFOCUS) {
    OnKillFocus();
    return FALSE;
  }
  return CEdit::OnChildNotify(msg, wParam, lParam, result);
}

void TEdit::OnSetFocus(HWND) {
  if (m_bReadOnly) return;
  Default();
}

void TEdit::OnChar(UINT, UINT, UINT) {
  if (m_bReadOnly) return;
  Default();
}

void TEdit::OnLButtonDown(UINT, POINT pt) {
  // Our window system reports presses over the frame as client presses outside the client area.
  POINT parentPt = pt;
  ClientToScreen(&parentPt);
  if (GetParent()) GetParent()->ScreenToClient(&parentPt);
  // Tested before the read-only check, so the button works in a read-only field too.
  if (PressFrameButton(parentPt)) return;
  if (GetStyle() & plat::ES_READONLY) return;
  Default();
}

void TEdit::OnLButtonDblClk(UINT, POINT) {
  if (GetStyle() & plat::ES_READONLY) return;
  Default();
}

bool TEdit::PressFrameButton(POINT parentPt) {
  if (!FrameButtonOn() || (m_wButtonFlags & kPressed) || m_bPlainFrame) return false;
  RECT window;
  GetWindowRect(&window);
  if (GetParent()) GetParent()->ScreenToClient(&window);
  // m_rcButton is relative to the window, the point to the parent. A window at (20, 30) with the
  // button at 80 to 100 by 2 to 18 gives 100 to 120 by 32 to 48. Without a parent both stay in
  // screen coordinates.
  const RECT button{window.left + m_rcButton.left, window.top + m_rcButton.top, window.left + m_rcButton.right,
                    window.top + m_rcButton.bottom};
  if (!Inside(button, parentPt)) return false;
  // The flags are set before WM_NCPAINT, which draws the pushed look from them. The capture then
  // brings the release here even if the mouse has left the button.
  m_wButtonFlags |= kPressed | kTracking;
  if (GetParent()) GetParent()->InvalidateRect(&button, FALSE);
  SendMessage(WM_NCPAINT);
  SetCapture();
  return true;
}

void TEdit::OnLButtonUp(UINT, POINT pt) {
  // Only a press that began on the button is tracked. Letting go outside it cancels the click, but
  // kButtonReleased is sent either way.
  if (m_wButtonFlags & kTracking) {
    if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
    m_wButtonFlags &= static_cast<WORD>(~(kPressed | kTracking));
    SendMessage(WM_NCPAINT);
    RECT window;
    GetWindowRect(&window);
    POINT screen = pt;
    ClientToScreen(&screen);
    const POINT inWindow{screen.x - window.left, screen.y - window.top};
    if (Inside(m_rcButton, inWindow) && GetParent())
      GetParent()->SendMessage(kFrameButtonClicked, static_cast<WORD>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
  } else {
    Default();
  }
  if (GetParent()) GetParent()->SendMessage(kButtonReleased, m_nId, 0);
}

void TEdit::OnMouseMove(UINT, POINT pt) {
  ModifyStyleEx(0x00000004 /* WS_EX_NOPARENTNOTIFY */, 0);
  Default();
  if (!m_bFlyover) return;
  // The first move starts the hover and takes the capture; with it, moves outside the window still
  // arrive, and that is how the end of the hover is noticed.
  if (!m_bHoverCapture) {
    SetCapture();
    m_bHoverCapture = 1;
    m_crText = m_crFlyoverText;
  } else {
    RECT window;
    GetWindowRect(&window);
    POINT screen = pt;
    ClientToScreen(&screen);
    if (!Inside(window, screen)) {
      m_bHoverCapture = 0;
      if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
      m_crText = m_crNormalText;
    }
  }
  m_bColoursChanged = 1;
  Repaint();
}

BOOL TEdit::OnSetCursor(HWND, UINT, UINT) {
  if (!(GetStyle() & plat::ES_READONLY)) return static_cast<BOOL>(Default());
  plat::SetCursor(m_nCursor ? plat::LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(static_cast<std::uintptr_t>(m_nCursor)))
                            : plat::LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

SIZE TEdit::FrameBitmapSize() const {
  plat::BITMAP info{};
  if (!m_hFrameBitmap || !plat::GetObject(m_hFrameBitmap, sizeof(info), &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

void TEdit::OnNcCalcSize(BOOL, plat::NCCALCSIZE_PARAMS* params) {
  Default();
  if (m_bPlainFrame || !params) return;
  // The rectangles are in window coordinates, as the calculation is.
  RECT& client = params->rgrc[0];
  m_rcButton = RECT{};
  m_rcBottomLine = RECT{};
  if (!m_hFrameBitmap) m_bShowButton = 0;
  if (m_bShowButton) {
    // Margins of 1 and 1 with a bitmap 12 wide give 1 + 1 + 12 + 4 = 18; on the right side, a
    // client area ending at 100 then ends at 82 and the button takes 82 to 100.
    const int width = m_wLeftMargin + m_wRightMargin + FrameBitmapSize().cx + 4;
    if (m_wButtonFlags & kRightSide) {
      client.right -= width;
      m_rcButton = RECT{client.right, client.top, client.right + width, client.bottom};
    } else {
      m_rcButton = RECT{client.left, client.top, client.left + width, client.bottom};
      client.left += width;
    }
  }
  // The bottom row is given up even when m_bBottomLine is off. The button rectangle, set before
  // this, keeps the full height.
  client.bottom -= 1;
  m_rcBottomLine = RECT{client.left, client.bottom, client.right, client.bottom + 1};
}

LRESULT TEdit::OnNcHitTest(POINT screenPt) {
  const LRESULT hit = Default();
  // The button's strip has been cut out of the client area, so the default answer there can be
  // HTNOWHERE; HTBORDER makes it count as part of the window.
  if (hit != HTNOWHERE || !m_hFrameBitmap) return hit;
  RECT window;
  GetWindowRect(&window);
  const POINT inWindow{screenPt.x - window.left, screenPt.y - window.top};
  return Inside(m_rcButton, inWindow) ? HTBORDER : hit;
}

void TEdit::OnNcPaint() {
  const bool button = FrameButtonOn() && !m_bPlainFrame;
  if (!button && !m_bBottomLine) {
    Default();
    return;
  }
  if (button && m_bFrameChangePending) {
    // Cleared before the call, because the new layout can bring another WM_NCPAINT, which would
    // ask again.
    m_bFrameChangePending = 0;
    AskFrameLayout();
  }
  if (m_iLimit > 0) LimitText(m_iLimit);
  const HDC hdc = plat::GetWindowDC(m_hWnd);
  if (plat::CPalette* frame = GetFramePalette()) {
    plat::SelectPalette(hdc, *frame, FALSE);
    plat::RealizePalette(hdc);
  }
  RECT window;
  GetWindowRect(&window);
  if (m_bBottomLine) plat::PatBlt(hdc, 0, window.bottom - window.top - 1, window.right - window.left, 1, plat::BLACKNESS);
  if (button) {
    DrawFrameButton(hdc, m_rcButton);
    if (!IsWindowEnabled())
      DrawDisabledBitmap(hdc, m_rcButton.left + 2, m_rcButton.top + 2, m_rcButton.right - m_rcButton.left - 4,
                         m_rcButton.bottom - m_rcButton.top - 4);
  }
  plat::ReleaseDC(m_hWnd, hdc);
}

void TEdit::DrawDisabledBitmap(HDC hdc, int x, int y, int width, int height) {
  if (!hdc || width <= 0 || height <= 0) return;
  constexpr DWORD kPaintWhereMaskIsBlack = 0xB8074A;
  const HDC mask = plat::CreateCompatibleDC(hdc);
  const HBITMAP maskBitmap = plat::CreateBitmap(width, height, 1, 1, nullptr);
  const HGDIOBJ oldMask = plat::SelectObject(mask, maskBitmap);
  // White where the area shows the face or the highlight colour.
  const COLORREF oldBack = plat::SetBkColor(hdc, plat::GetSysColor(plat::COLOR_BTNFACE));
  // Copying colour to a monochrome bitmap turns pixels of the source's background colour white and
  // the others black. The second copy adds the highlight matches to the first.
  plat::BitBlt(mask, 0, 0, width, height, hdc, x, y, plat::SRCCOPY);
  plat::SetBkColor(hdc, plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT));
  plat::BitBlt(mask, 0, 0, width, height, hdc, x, y, plat::SRCPAINT);
  plat::SetBkColor(hdc, GetAppColor(L"WHITE_BACKGROUND"));
  // A monochrome source is drawn with the text colour for its black pixels and the background
  // colour for its white ones, so both are set before the mask is used in the raster operation.
  const COLORREF oldText = plat::SetTextColor(hdc, RGB(0, 0, 0));
  const HBRUSH highlight = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT));
  const HGDIOBJ oldBrush = plat::SelectObject(hdc, highlight);
  // The highlight goes first, as the shadow drawn next has to lie over it. One pixel less each way
  // keeps the shifted copy inside the area.
  plat::BitBlt(hdc, x + 1, y + 1, width - 1, height - 1, mask, 0, 0, kPaintWhereMaskIsBlack);
  const HBRUSH shadow = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_BTNSHADOW));
  plat::SelectObject(hdc, shadow);
  plat::BitBlt(hdc, x, y, width, height, mask, 0, 0, kPaintWhereMaskIsBlack);
  plat::SelectObject(hdc, oldBrush);
  plat::DeleteObject(highlight);
  plat::DeleteObject(shadow);
  plat::SetTextColor(hdc, oldText);
  plat::SetBkColor(hdc, oldBack);
  plat::SelectObject(mask, oldMask);
  plat::DeleteObject(maskBitmap);
  plat::DeleteDC(mask);
}

void TEdit::DrawFrameButton(HDC hdc, const RECT& rc) {
  const bool pressed = (m_wButtonFlags & kPressed) != 0;
  const COLORREF white = GetAppColor(L"WHITE_BACKGROUND");
  RECT inner = rc;
  if (pressed) {
    plat::Draw3dRect(hdc, &inner, white, white);
    plat::InflateRect(&inner, -1, -1);
    plat::FillSolidRect(hdc, &inner, white);
  } else {
    plat::Draw3dRect(hdc, &inner, GetAppColor(L"RED_FLYOVER_TEXT"), GetAppColor(L"BLACK"));
    plat::InflateRect(&inner, -1, -1);
    plat::Draw3dRect(hdc, &inner, GetAppColor(L"BLACK"), GetAppColor(L"BLACK"));
    plat::InflateRect(&inner, -1, -1);
    plat::FillSolidRect(hdc, &inner, white);
  }
  const SIZE size = FrameBitmapSize();
  const HDC memory = plat::CreateCompatibleDC(hdc);
  const HGDIOBJ old = plat::SelectObject(memory, m_hFrameBitmap);
  const int shift = pressed ? 1 : 0;
  // Centres the bitmap vertically: 10 high in an 18 high button starts at (18 - 10) / 2 = 4, and
  // the pushed look moves it down to 5 and one pixel right.
  plat::BitBlt(hdc, rc.left + m_wLeftMargin + shift, rc.top + (rc.bottom - rc.top - size.cy) / 2 + shift, size.cx,
               size.cy, memory, 0, 0, plat::SRCCOPY);
  // The bitmap is shared and must leave this DC before it can be selected into another.
  plat::SelectObject(memory, old);
  plat::DeleteDC(memory);
}
