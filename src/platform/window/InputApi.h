// Mouse, keyboard, capture, focus and cursors, and the injection of input by the back ends and tests.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// Capture: WM_CAPTURECHANGED (lParam the new capture window) goes to the window losing it.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Focus: WM_KILLFOCUS (wParam the window gaining it) to the old window, then WM_SETFOCUS
// (wParam the window losing it) to the new one. Focusing a window activates its top-level window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Cursors: the standard ones (IDC_ARROW ...) load as themselves; a module's cursor resources are
// kept as their ids. The cursor shown is only recorded: the back ends draw the system's own.
HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name);
HCURSOR LoadCursorW(HINSTANCE instance, HCURSOR standard);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);

// Key states: the high bit (0x8000 as a SHORT) is set while the key is down.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);

// Input injection (screen coordinates). Each call queues input; the window it reaches is decided
// when the message is retrieved (the capture window, else the window under the point).
void InjectMouseMove(int x, int y);
// button: 0 left, 1 right, 2 middle.
void InjectMouseButton(int x, int y, int button, bool down);
void InjectMouseWheel(int x, int y, int delta);
void InjectKey(UINT vk, bool down);
void InjectChar(wchar_t ch);
// A left click: move, press and release.
void InjectClick(int x, int y);

}  // namespace plat
