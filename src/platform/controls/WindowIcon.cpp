/*
 * Hands a window its icon by message and paints that icon by hand between BeginPaint and EndPaint,
 * background first so that it does not cover the icon.
 */
#include "platform/controls/WindowIcon.h"

#include "platform/draw/IconFile.h"
#include "platform/window/IconMessages.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

void SetWindowIcons(HWND hwnd, HICON icon) {
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void PaintMinimizedIcon(HWND hwnd, HICON icon) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  SendMessageW(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The added 1 rounds an odd gap up: a client width of 37 and an icon of 32 give x = 3.
  const int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(hdc, x, y, icon);
  EndPaint(hwnd, &ps);
}

}  // namespace plat
