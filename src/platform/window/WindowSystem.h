// The state behind the window calls: the class table, the window table and tree, capture, focus,
// activation, timers and paint bookkeeping. Internal to the window seam.
//
// Threads: only the UI thread changes the tree. The window table's id set is guarded by
// m_tableMutex so that other threads can ask whether a window exists (IsWindow, PostMessage);
// everything else is UI-thread state.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/Region.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WinUser.h"

namespace plat {

struct WindowClass {
  std::wstring name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH brush = nullptr;
  HICON icon = nullptr;
};

struct WindowObject {
  HWND handle = nullptr;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  std::wstring title;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HWND parent = nullptr;  // null for top-level windows
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // front (top of z-order) first
  RECT rect;              // in the parent's client coordinates (screen for top-level)
  RECT clientInset;       // non-client widths: left, top, right, bottom
  std::optional<Region> region;  // window region, window coordinates
  Region update;          // invalid client area, client coordinates
  bool erase = false;     // WM_ERASEBKGND due with the next BeginPaint
  bool ncPaint = false;   // WM_NCPAINT due
  bool minimized = false;
  bool maximized = false;
  HICON bigIcon = nullptr;    // WM_SETICON's icons
  HICON smallIcon = nullptr;
  RECT restoreRect;       // rect before minimising or maximising
  bool destroying = false;
  bool created = false;   // WM_CREATE answered
};

struct WindowTimer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

class WindowSystem {
 public:
  static WindowSystem& Get();

  // Window table.
  WindowObject* Find(HWND hwnd) const;
  bool Exists(HWND hwnd) const;
  WindowObject& Add(std::unique_ptr<WindowObject> window);
  void Remove(HWND hwnd);
  std::vector<HWND> AllWindows() const;

  // Classes.
  std::map<std::wstring, std::unique_ptr<WindowClass>> m_classes;  // key: upper-case name

  // Top-level windows, front first.
  std::vector<HWND> m_topLevel;

  HWND m_capture = nullptr;
  HWND m_focus = nullptr;
  HWND m_active = nullptr;
  HCURSOR m_cursor = nullptr;
  POINT m_cursorPos;

  std::vector<WindowTimer> m_timers;
  UINT_PTR m_nextThreadTimerId = 0x7FFF0000;

  MessageQueue m_queue;

  // Geometry helpers.
  POINT WindowOrigin(const WindowObject& w) const;  // screen position of the window's top-left
  RECT ScreenRect(const WindowObject& w) const;
  RECT ScreenClientRect(const WindowObject& w) const;
  std::vector<HWND>& Siblings(const WindowObject& w);
  bool IsVisible(const WindowObject& w) const;
  // The area a window occupies on the screen, with its window region.
  Region ScreenShape(const WindowObject& w) const;
  // What of the window's client area (or whole window) can be seen, in screen coordinates.
  Region VisibleRegion(const WindowObject& w, bool clientOnly) const;

  // WM_SIZE (client size, with the size kind) and WM_MOVE (client origin in the parent's client
  // coordinates), as default processing of WM_WINDOWPOSCHANGED and creation send them.
  void SendSizeAndMove(HWND hwnd, bool sized, bool moved);

  // Marks a screen area as needing paint: every window showing part of it gets it added to its
  // update region (with erase), and the desktop background is refilled there.
  void InvalidateScreen(const Region& area);

 private:
  WindowSystem() = default;

  mutable std::mutex m_tableMutex;
  std::unordered_map<std::uintptr_t, std::unique_ptr<WindowObject>> m_windows;
  std::uintptr_t m_nextId = 0x10;
};

// Makes the calling thread the UI thread unless one is known already.
void NoteUiThread();

// Calls the window's procedure through the message hook. Answers 0 for a window that is gone.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

inline bool RectContains(const RECT& rc, POINT pt) {
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

inline std::uintptr_t HandleValue(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

}  // namespace plat
