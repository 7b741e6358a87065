/*
 * Turns mouse events into the frame to show, then hands each event on to TButton. ShowState is the
 * common way to a new frame, and DrawBackground paints whichever frame is current. A disabled
 * button keeps its frame.
 */
#include "framework/controls/TPushButton.h"

#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"

IMPLEMENT_DYNCREATE(TPushButton, TButton)

namespace {
constexpr int kNormal = 0;
constexpr int kPressed = 1;
constexpr int kHover = 2;
}  // namespace

void TPushButton::ShowState(int frame) {
  // Mouse moves arrive in quick succession, so SetFrame runs only on a real change.
  if (m_iCurrentFrame != frame) SetFrame(frame);
}

void TPushButton::OnLButtonDown(UINT flags, POINT pt) {
  if (m_iEnabled) ShowState(kPressed);
  TButton::OnLButtonDown(flags, pt);
}

void TPushButton::OnLButtonUp(UINT flags, POINT pt) {
  if (m_iEnabled) {
    if (!IsUnderCursor(pt)) {
      ShowState(kNormal);
    } else if (m_iCaptured == 1) {
      ShowState(kHover);
    }
  }
  TButton::OnLButtonUp(flags, pt);
}

void TPushButton::OnMouseMove(UINT flags, POINT pt) {
  if (m_iEnabled) {
    if (IsUnderCursor(pt)) {
      // With the capture held, dragging back onto the button shows it pressed again while the left
      // button is down.
      if (plat::GetCapture() == m_hWnd) {
        ShowState((flags & MK_LBUTTON) ? kPressed : kHover);
      } else if (!m_iButtonDown) {
        ShowState(kHover);
      }
    } else {
      ShowState(kNormal);
    }
  }
  TButton::OnMouseMove(flags, pt);
}

void TPushButton::OnCaptureChanged(HWND newCapture) {
  if (m_iEnabled && newCapture != m_hWnd) ShowState(kNormal);
  TButton::OnCaptureChanged(newCapture);
}

void TPushButton::DrawBackground(plat::CDC* dc) {
  RECT client;
  GetClientRect(&client);
  DrawFrameIn(dc, client, m_iCurrentFrame);
  if (m_iHoverBorder == 1 && m_iHover == 1 && m_pWindowRegion) {
    HBRUSH brush = plat::CreateSolidBrush(m_iBorderColor);
    plat::FrameRgn(*dc, *m_pWindowRegion, brush, 1, 1);
    // FrameRgn does not take over the brush, so it is freed after each paint.
    plat::DeleteObject(brush);
  }
}
