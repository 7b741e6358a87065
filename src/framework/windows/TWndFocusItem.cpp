/*
 * Describes a focus target by window handle alone, so GetRect checks that the window still exists.
 */
#include "framework/windows/TWndFocusItem.h"

#include "platform/window/WindowApi.h"

TWndFocusItem::TWndFocusItem(HWND hwnd, int ringCount, COLORREF colour, int margin, int alwaysVisible)
    : m_hWnd(hwnd), m_iAlwaysVisible(alwaysVisible) {
  m_iRingCount = ringCount;
  m_crColor = colour;
  m_iMargin = margin;
}

BOOL TWndFocusItem::GetRect(RECT* rc) {
  if (!rc || !plat::IsWindow(m_hWnd)) return FALSE;
  plat::GetWindowRect(m_hWnd, rc);
  // Both corners are mapped from screen to the parent's client coordinates; without a parent they
  // stay in screen coordinates.
  if (HWND parent = plat::GetParent(m_hWnd)) plat::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(rc), 2);
  return TRUE;
}

BOOL TWndFocusItem::IsVisible() { return m_iAlwaysVisible || plat::IsWindowVisible(m_hWnd); }
