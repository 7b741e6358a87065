// The window a host display window stands for. On a real display the program's main frame
// is a window of the host: the host window shows only the desktop area under the frame
// (the frame and what lies over it: dialogs, boxes, menus, tips), and moving, resizing,
// minimising or closing one does the same to the other. A top-level window reaching
// outside the frame is clipped to it.
//
// Before a main frame exists (or in a program without one) the top visible top-level
// window is shown instead, so start-up boxes and a dialog-only program appear on their own.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// The application's main window when it exists and is top-level; null otherwise.
HWND MainFrameWindow();
// The window to show: the main frame while it is visible and not minimised, else the topmost
// visible top-level window that is not minimised (a second frame shown while the main one is
// minimised), else the minimised main frame; null when nothing is visible.
HWND DisplayedWindow();
// The desktop area shown for a window, in screen coordinates: its client area when it has a
// caption (the host's title bar and border stand for ours), else the whole window. Empty for a
// minimised or missing window.
RECT DisplayedArea(HWND hwnd);
// The icon the host window shows for a window: its own big icon (WM_SETICON), else its small
// one, else its class icon; null when it has none.
HICON DisplayedIcon(HWND hwnd);
// Moves and sizes the window so that its shown area becomes `area` (the host moved or resized
// its window). Sends the usual WM_WINDOWPOSCHANGED, WM_MOVE and WM_SIZE.
void PlaceDisplayedArea(HWND hwnd, const RECT& area);

// Raise requests for the host window (a window restored on request comes to the front);
// the count grows with each request, the back end compares it with the last one it served.
void RequestDisplayRaise();
unsigned DisplayRaiseRequests();

}  // namespace plat
