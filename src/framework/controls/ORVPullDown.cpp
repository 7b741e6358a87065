/*
 * Shows a hint in a popup window that is created on first use, slid open and later only hidden.
 * SetText and SetPosition work out m_stRect, and while there is no window they leave a pending
 * move that SlideDown carries out. SlideDown draws the whole hint once off-screen, copies growing
 * strips of it to the window and then takes the mouse capture. From then on the mouse handlers or
 * the loss of the capture lead to Close, which runs the callback.
 */
#include "framework/controls/ORVPullDown.h"

#include <algorithm>

#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/FramePalette.h"
#include "framework/text/LineBreaks.h"
#include "framework/drawing/PaletteCopy.h"
#include "platform/core/Clock.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

template <class H>
HGDIOBJ AsObject(H handle) {
  return static_cast<HGDIOBJ>(static_cast<void*>(handle));
}

}  // namespace

ORVPullDown::ORVPullDown() : m_pFont(std::make_unique<plat::CFont>()) {
  CreateScreenFont(m_pFont.get(), 12, L"Times New Roman", 400, FALSE);
}

// The window goes here, while this class's members and message handlers still exist.
ORVPullDown::~ORVPullDown() { DestroyWindow(); }

void ORVPullDown::SetFont(plat::CFont* font) {
  if (!font) return;
  plat::LOGFONTW lf{};
  // The font is rebuilt from its description, so the caller keeps its own. The rectangle is not
  // fitted to the new font here; that waits for a later fit.
  font->GetLogFont(&lf);
  m_pFont = std::make_unique<plat::CFont>();
  m_pFont->CreateFontIndirect(&lf);
}

void ORVPullDown::SetPalette(plat::CPalette* palette) {
  // m_pPalette points at the own copy, so both are cleared together; a null palette leaves the
  // hint with none.
  m_pOwnPalette.reset();
  m_pPalette = nullptr;
  if (!palette) return;
  m_pOwnPalette = CopyPalette(palette);
  m_pPalette = m_pOwnPalette.get();
}

void ORVPullDown::SetText(const std::wstring& text) {
  m_strText = ExpandLineBreaks(text);
  if (!m_iFitToText) return;
  // An empty rectangle gives no width to wrap at, so the fit is left to SlideDown.
  if (plat::IsRectEmpty(&m_stRect)) {
    m_iMovePending = 1;
    m_iRefit = 1;
    return;
  }
  FitToText(m_stRect);
  m_iRefit = 0;
  ApplyRect();
}

void ORVPullDown::ApplyRect() {
  if (m_hWnd) {
    MoveWindow(m_stRect, TRUE);
  } else {
    m_iMovePending = 1;
  }
}

void ORVPullDown::SetPosition(int left, int top, int right, int bottom) {
  const RECT asked{left, top, right, bottom};
  if (!m_iFitToText) {
    m_stRect = asked;
  } else if (plat::IsRectEmpty(&m_stRect)) {
    m_stRect = asked;
    FitToText(m_stRect);
  } else {
    FitToText(m_stRect);
    const int w = m_stRect.right - m_stRect.left;
    const int h = m_stRect.bottom - m_stRect.top;
    // Only the position is taken from the request, the size stays that of m_stRect. Opening
    // upwards keeps the asked bottom edge: bottom 200 and height 30 give top 170.
    m_stRect = m_iDownward ? RECT{left, top, left + w, top + h} : RECT{left, bottom - h, left + w, bottom};
  }
  ApplyRect();
}

void ORVPullDown::FitToText(RECT& r) {
  HDC screen = plat::GetDC(nullptr);
  // A memory DC is enough for measuring, so the text can be fitted before the window exists.
  HDC memory = plat::CreateCompatibleDC(screen);
  plat::ReleaseDC(nullptr, screen);
  plat::SelectObject(memory, m_pFont ? AsObject(HFONT(*m_pFont)) : plat::GetStockObject(plat::ANSI_FIXED_FONT));
  RECT t{r.left + m_iMarginLeft, r.top, r.right - m_iMarginRight, r.bottom};
  // DT_CALCRECT draws nothing; it moves t.bottom to the end of the wrapped text.
  plat::DrawTextW(memory, m_strText.c_str(), static_cast<int>(m_strText.size()), &t, plat::DT_CALCRECT | plat::DT_WORDBREAK);
  plat::DeleteDC(memory);
  const int th = t.bottom - t.top;
  if (m_iDownward) {
    // A top of 100 and a text 32 high give a bottom of 142.
    r.bottom = t.bottom + 10;
  } else if (plat::IsRectEmpty(&m_stAnchor)) {
    plat::OffsetRect(&r, 0, (r.bottom - r.top) - th);
  } else {
    // The hint stands on the anchor's top edge: with that at 300 and a text 32 high it reaches
    // from 268 to 300.
    r.top = m_stAnchor.top - th;
    r.bottom = m_stAnchor.top;
  }
}

BOOL ORVPullDown::Create() {
  const wchar_t* cls = plat::AfxRegisterWndClass(CS_OWNDC, nullptr, nullptr, nullptr);
  // A top-level popup: its rectangle is in screen coordinates, as for a child of the desktop.
  const BOOL ok = CreateEx(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, L"ORVPullDown", WS_POPUP, 0, 0,
                           0, 0, nullptr, nullptr);
  if (!ok) return ok;
  SetPalette(GetFramePalette());
  return ok;
}

void ORVPullDown::DrawHint(HDC dc, int width, int height) {
  const RECT rc{0, 0, width, height};
  plat::FillSolidRect(dc, &rc, m_iBackColor);
  const int saved = plat::SaveDC(dc);
  plat::SetBkMode(dc, plat::TRANSPARENT);
  plat::SetTextColor(dc, m_iTextColor);
  if (m_pFont) plat::SelectObject(dc, AsObject(HFONT(*m_pFont)));
  // These margins must match the ones in FitToText, or the text would wrap into other lines than
  // were measured.
  RECT text{m_iMarginLeft, 0, width - m_iMarginRight, height};
  plat::DrawTextW(dc, m_strText.c_str(), static_cast<int>(m_strText.size()), &text, plat::DT_WORDBREAK);
  plat::RestoreDC(dc, saved);
}

void ORVPullDown::SlideDown(plat::CWnd* owner) {
  if (!m_hWnd && !Create()) return;
  m_pOwnerWnd = owner;
  m_iOpen = 1;
  if (m_iMovePending) {
    if (m_iRefit) {
      FitToText(m_stRect);
      m_iRefit = 0;
    }
    MoveWindow(m_stRect, TRUE);
    m_iMovePending = 0;
  }
  RECT wr;
  GetWindowRect(&wr);
  const int w = wr.right - wr.left;
  const int h = wr.bottom - wr.top;
  // Shown without being activated, so the keyboard focus stays where it was.
  ShowWindow(SW_SHOWNA);
  HDC dc = plat::GetDC(m_hWnd);
  HDC memory = plat::CreateCompatibleDC(dc);
  HBITMAP picture = plat::CreateCompatibleBitmap(dc, std::max(w, 1), std::max(h, 1));
  const HGDIOBJ old = plat::SelectObject(memory, AsObject(picture));
  DrawHint(memory, w, h);
  if (h > 1 && m_dSlideSeconds > 0) {
    // The slide is drawn into the hint window itself: the rows appear from its anchor edge.
    const double speed = h / m_dSlideSeconds;
    // The slide follows elapsed time, and this loop handles no messages until it ends. A hint 100
    // rows high with 0.2 seconds moves at 500 rows a second, so 25 rows are out after 50 ms.
    const DWORD t0 = plat::GetTickCount();
    DWORD last = t0;
    int shown = 0;
    while (shown < h) {
      DWORD now = plat::GetTickCount();
      // Sleeps when the tick count has not moved on, instead of copying the same strip again and
      // again.
      if (now == last) {
        plat::Sleep(1);
        now = plat::GetTickCount();
      }
      last = now;
      shown = std::min(h, static_cast<int>(speed * (now - t0) / 1000.0));
      const int rest = h - shown;
      if (m_iDownward) {
        // Downwards, the lowest rows of the picture come out first: with 25 of 100 rows shown,
        // picture row 75 lies at the window's top.
        plat::BitBlt(dc, 0, 0, w, shown, memory, 0, rest, plat::SRCCOPY);
      } else {
        plat::BitBlt(dc, 0, rest, w, shown, memory, 0, 0, plat::SRCCOPY);
      }
    }
  }
  // This full copy also serves a hint that opens without a slide.
  plat::BitBlt(dc, 0, 0, w, h, memory, 0, 0, plat::SRCCOPY);
  // The bitmap has to leave the DC before it can be deleted.
  plat::SelectObject(memory, old);
  plat::DeleteObject(AsObject(picture));
  plat::DeleteDC(memory);
  plat::ReleaseDC(m_hWnd, dc);
  SetCapture();
}

void ORVPullDown::Close() {
  if (!m_iOpen) return;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, its
  // handler calls Close again, and the check above then stops that call, so the callback runs
  // once.
  m_iOpen = 0;
  if (plat::GetCapture() == m_hWnd) plat::ReleaseCapture();
  ShowWindow(SW_HIDE);
  if (m_pOnClose) m_pOnClose->Invoke(this);
}

// SlideDown draws straight into the window; validating here stops the paint messages from
// repeating.
void ORVPullDown::OnPaint() { ValidateRect(nullptr); }

void ORVPullDown::OnMouseMove(UINT flags, POINT pt) {
  POINT screen = pt;
  ClientToScreen(&screen);
  const HWND under = plat::WindowFromPoint(screen);
  // Over a foreign window nothing happens yet; the hint stays open until a click there.
  if (!under) {
    Close();
  } else if ((under == m_hWnd || under == SafeHwnd(m_pOwnerWnd)) && !m_iOpen) {
    SetCapture();
    m_iOpen = 1;
  }
  TWnd::OnMouseMove(flags, pt);
}

void ORVPullDown::OnCaptureChanged(HWND newCapture) {
  if (newCapture != m_hWnd) Close();
  TWnd::OnCaptureChanged(newCapture);
}

void ORVPullDown::OnLButtonDown(UINT, POINT pt) {
  // The capture brings every click here: one outside the hint and its owner closes it.
  POINT screen = pt;
  ClientToScreen(&screen);
  const HWND under = plat::WindowFromPoint(screen);
  if (under != m_hWnd && under != SafeHwnd(m_pOwnerWnd)) Close();
}
