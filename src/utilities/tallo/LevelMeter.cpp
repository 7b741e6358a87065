/*
 * Replaces a placeholder control with a child window that shows one number as stacked colour
 * bands. The setters store their values and invalidate the window; painting then draws every band
 * afresh from the stored state into a memory bitmap and copies that to the screen.
 */
#include "utilities/tallo/LevelMeter.h"

#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "utilities/tallo/AudioTestArithmetic.h"

namespace tallo {

namespace {

constexpr DWORD kMeterExStyle = 0x10020;
constexpr UINT kMeterClassStyle = 0x2080;

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
  // An empty band is skipped before a brush is made for it.
  if (top >= bottom) return;
  const RECT rc{left, top, right, bottom};
  HBRUSH brush = plat::CreateSolidBrush(colour);
  plat::FillRect(hdc, &rc, brush);
  plat::DeleteObject(brush);
}

}  // namespace

BOOL LevelMeter::Create(plat::CWnd* parent, int placeholderId) {
  if (!parent) return FALSE;
  HWND placeholder = plat::GetDlgItem(parent->GetSafeHwnd(), placeholderId);
  if (!placeholder) return FALSE;
  RECT rc;
  plat::GetWindowRect(placeholder, &rc);
  POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
  // The placeholder's rectangle is in screen coordinates, but a child window is placed in its
  // parent's client coordinates. It must be read before the placeholder is destroyed.
  plat::MapWindowPoints(nullptr, parent->GetSafeHwnd(), corners, 2);
  plat::DestroyWindow(placeholder);
  const wchar_t* cls = plat::AfxRegisterWndClass(kMeterClassStyle, plat::LoadCursorW(nullptr, IDC_ARROW), nullptr);
  // The meter takes over the placeholder's id, so looking the control up in the parent by id finds
  // the meter from now on.
  if (!CreateEx(kMeterExStyle, cls, L"ORVAudioMetter", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                parent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(placeholderId))))
    return FALSE;
  MoveWindow(corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, TRUE);
  return TRUE;
}

void LevelMeter::SetRange(int minimum, int maximum) {
  m_nMinimum = minimum;
  m_nMaximum = maximum;
  // Before the window exists the values are just stored, and the first paint uses them.
  if (m_hWnd) Invalidate(TRUE);
}

void LevelMeter::SetValue(int value) {
  m_nValue = value;
  if (m_hWnd) Invalidate(TRUE);
}

void LevelMeter::Draw(HDC hdc, int width, int height) const {
  if (width <= 0 || height <= 0) return;
  const int range = m_nMaximum - m_nMinimum;
  Fill(hdc, 0, 0, width, height, kBackground);
  const int v = m_nValue;
  // Each band stops at the value or at its own threshold. With the default limits a value of 50
  // gives green from the bottom to the height of 10, then yellow from there to the height of 50,
  // and no red.
  if (v > m_nMinimum) {
    const int top = MeterY(v <= m_nLow ? v : m_nLow, height, range);
    Fill(hdc, 0, top, width, height, kGreen);
  }
  if (v > m_nLow) {
    const int top = MeterY(v <= m_nHigh ? v : m_nHigh, height, range);
    Fill(hdc, 0, top, width, MeterY(m_nLow, height, range), kYellow);
  }
  if (v > m_nHigh) Fill(hdc, 0, MeterY(v, height, range), width, MeterY(m_nHigh, height, range), kRed);
}

void LevelMeter::OnPaint() {
  plat::PAINTSTRUCT ps;
  HDC hdc = plat::BeginPaint(m_hWnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(&rc);
  if (rc.right > 0 && rc.bottom > 0) {
    // Drawn aside and copied in one block, so the meter never flickers.
    HDC memory = plat::CreateCompatibleDC(hdc);
    HBITMAP canvas = plat::CreateCompatibleBitmap(hdc, rc.right, rc.bottom);
    const HGDIOBJ old = plat::SelectObject(memory, canvas);
    Draw(memory, rc.right, rc.bottom);
    plat::BitBlt(hdc, 0, 0, rc.right, rc.bottom, memory, 0, 0, plat::SRCCOPY);
    // The bitmap has to leave the memory context before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    plat::SelectObject(memory, old);
    plat::DeleteObject(canvas);
    plat::DeleteDC(memory);
  }
  plat::EndPaint(m_hWnd, &ps);
}

// Claims the erase without drawing, because OnPaint covers the whole client area anyway.
BOOL LevelMeter::OnEraseBkgnd(HDC) { return TRUE; }

}  // namespace tallo
