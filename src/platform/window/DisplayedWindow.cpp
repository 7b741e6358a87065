/*
 * Chooses the window the host shows, works out its desktop area and icon, and carries a host move
 * or resize back to it. Window state is asked afresh on each call; the one thing kept here is the
 * atomic raise counter. PlaceDisplayedArea reverses DisplayedArea, so the two must agree on what
 * counts as the shown area.
 */
#include "platform/window/DisplayedWindow.h"

#include <atomic>

#include "platform/draw/RectFunctions.h"
#include "platform/window/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

std::atomic<unsigned> g_raiseRequests{0};

// WS_CAPTION is made of two style bits, so both must be set; a window with just a border has no
// caption.
bool HasCaption(HWND hwnd) { return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }

}  // namespace

HWND MainFrameWindow() {
  const CWinApp* app = AfxGetApp();
  const HWND hwnd = app ? CWnd::SafeHwnd(app->m_pMainWnd) : nullptr;
  return hwnd && IsWindow(hwnd) && !GetParent(hwnd) ? hwnd : nullptr;
}

HWND DisplayedWindow() {
  const HWND frame = MainFrameWindow();
  const bool frameVisible = frame && IsWindowVisible(frame);
  if (frameVisible && !IsIconic(frame)) return frame;
  for (HWND hwnd = GetTopWindow(nullptr); hwnd != nullptr; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
    if (IsWindowVisible(hwnd) && !IsIconic(hwnd)) return hwnd;
  }
  return frameVisible ? frame : nullptr;
}

RECT DisplayedArea(HWND hwnd) {
  RECT area{0, 0, 0, 0};
  if (!IsWindow(hwnd) || IsIconic(hwnd)) return area;
  if (!HasCaption(hwnd)) {
    GetWindowRect(hwnd, &area);
    return area;
  }
  GetClientRect(hwnd, &area);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&area, origin.x, origin.y);
  return area;
}

HICON DisplayedIcon(HWND hwnd) {
  if (const WindowObject* w = WindowSystem::Get().Find(hwnd)) {
    if (w->bigIcon) return w->bigIcon;
    if (w->smallIcon) return w->smallIcon;
    if (w->cls) return w->cls->icon;
  }
  return nullptr;
}

void PlaceDisplayedArea(HWND hwnd, const RECT& area) {
  const RECT shown = DisplayedArea(hwnd);
  RECT window{0, 0, 0, 0};
  if (IsRectEmpty(&shown) || !GetWindowRect(hwnd, &window)) return;
  // Applying differences keeps the border and title bar sizes. With window {100,100,500,400}
  // showing {104,123,496,396}, the area {204,123,596,446} gives left 200, top 100, width 400 and
  // height 350.
  const int left = window.left + (area.left - shown.left);
  const int top = window.top + (area.top - shown.top);
  const int width = (window.right - window.left) + (area.right - area.left) - (shown.right - shown.left);
  const int height = (window.bottom - window.top) + (area.bottom - area.top) - (shown.bottom - shown.top);
  // Placing an area already in effect stops here, so it does not reach SetWindowPos.
  if (left == window.left && top == window.top && width == window.right - window.left &&
      height == window.bottom - window.top)
    return;
  SetWindowPos(hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RequestDisplayRaise() { ++g_raiseRequests; }
unsigned DisplayRaiseRequests() { return g_raiseRequests.load(); }

}  // namespace plat
