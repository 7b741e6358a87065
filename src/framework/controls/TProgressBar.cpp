/*
 * Keeps its own range, position, step and colours and paints the bar from them. Each setter stores
 * its value and invalidates the window; painting and erasing both go through PaintInto, which
 * composes the picture in a bitmap before copying it.
 */
#include "framework/controls/TProgressBar.h"

#include "platform/draw/CDC.h"
#include "platform/draw/CGdiObject.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"

BOOL TProgressBar::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc,
                          plat::CWnd* parent, UINT id) {
  return CProgressCtrl::Create(className, title, (style | plat::PBS_SMOOTH) & ~WS_BORDER, rc, parent, id);
}

void TProgressBar::Repaint() {
  // The setters may run before the window exists; the values then wait for the first paint.
  if (m_hWnd) Invalidate(TRUE);
}

void TProgressBar::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  Repaint();
}

int TProgressBar::SetPos(int pos) {
  const int old = m_nPos;
  m_nPos = pos;
  Repaint();
  return old;
}

int TProgressBar::SetStep(int step) {
  const int old = m_nStep;
  m_nStep = step;
  Repaint();
  return old;
}

int TProgressBar::BarWidth(int clientWidth) const {
  if (m_nLower >= m_nUpper) return -1;
  // The product is formed in 64 bits because position times width can exceed an int. The result is
  // not capped: with range 0 to 99 and width 200, position 50 gives 101 and position 198 gives
  // 400.
  return static_cast<int>(static_cast<long long>(m_nPos) * clientWidth / (static_cast<long long>(m_nUpper) - m_nLower));
}

void TProgressBar::PaintInto(HDC hdc) {
  if (!m_hWnd || !hdc) return;
  RECT rc;
  GetClientRect(&rc);
  // An empty range paints nothing; a negative bar width (a position below 0) paints the back only.
  if (m_nLower >= m_nUpper) return;
  const int bar = BarWidth(rc.right - rc.left);
  plat::CDC memory;
  memory.CreateCompatibleDC(nullptr);
  plat::CBitmap canvas;
  canvas.Attach(static_cast<HGDIOBJ>(static_cast<void*>(plat::CreateCompatibleBitmap(hdc, rc.right, rc.bottom))));
  const HGDIOBJ old = memory.SelectObject(&canvas);
  memory.FillSolidRect(&rc, m_crBack);
  if (bar > rc.left) {
    const RECT filled{rc.left, rc.top, bar, rc.bottom};
    memory.FillSolidRect(&filled, m_crBar);
  }
  plat::BitBlt(hdc, 0, 0, rc.right, rc.bottom, memory, 0, 0, plat::SRCCOPY);
  // canvas is destroyed before memory, and a bitmap still selected into a DC cannot be deleted.
  memory.SelectObject(old);
}

void TProgressBar::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC hdc = plat::BeginPaint(m_hWnd, &ps);
  PaintInto(hdc);
  plat::EndPaint(m_hWnd, &ps);
}

BOOL TProgressBar::OnEraseBkgnd(HDC hdc) {
  PaintInto(hdc);
  return TRUE;
}
