// Invalidation and painting. Windows draw straight onto the desktop surface through device
// contexts clipped to what of them can be seen; a paint first erases (WM_ERASEBKGND, the class
// brush by default) and then paints the invalid area.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// rc null: the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
// Paints the window now (WM_PAINT sent) when it has an invalid area; children are not included.
BOOL UpdateWindow(HWND hwnd);
// RDW_INVALIDATE, RDW_ERASE, RDW_ALLCHILDREN and RDW_UPDATENOW (rc and region null: everything).
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN region, UINT flags);

// BeginPaint sends WM_ERASEBKGND when erasing is due, validates the update area and gives a
// context clipped to it; EndPaint releases it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A context over the window's visible client area (null: the whole desktop); release it with ReleaseDC.
HDC GetDC(HWND hwnd);
// A context over the whole window, non-client area included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// The default WM_NCPAINT (the frame in grey) and WM_ERASEBKGND (the class brush).
void PaintNonClient(HWND hwnd);
bool EraseWithClassBrush(HWND hwnd, HDC hdc);

}  // namespace plat
