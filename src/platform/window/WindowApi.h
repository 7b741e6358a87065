// The window tree: classes, creation and destruction, geometry, z-order, show states,
// parents, titles, styles, enabling, activation and lookup. All of these run on the UI
// thread; IsWindow may be asked from any thread.
#pragma once

#include <string>

#include "platform/window/WinUser.h"

namespace plat {

// Registers a window class; false when a class of that name exists already.
bool RegisterClassW(const WNDCLASSW& wc);
bool GetClassInfoW(const wchar_t* className, WNDCLASSW* out);
bool UnregisterClassW(const wchar_t* className);
std::wstring GetClassNameW(HWND hwnd);

// Creates a window; the messages come in the platform's order: WM_GETMINMAXINFO (top-level),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SHOWWINDOW, WM_SIZE and WM_MOVE when the window is
// created visible. A window procedure answering -1 to WM_CREATE (or FALSE to WM_NCCREATE) fails the
// creation: the window is destroyed and null returned. For a child, hMenu carries its id.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Destroys the window and its children (children first receive WM_DESTROY after their parent,
// WM_NCDESTROY in reverse). Owned windows are destroyed first. Capture, focus and activation leave it.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC GetWindowProc(HWND hwnd);
// Replaces the window's procedure (subclassing); returns the previous one.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

BOOL SetWindowTextW(HWND hwnd, const wchar_t* text);
std::wstring GetWindowTextW(HWND hwnd);
int GetWindowTextLengthW(HWND hwnd);

// Geometry. Window rectangles are in screen coordinates; MoveWindow and SetWindowPos take the
// parent's client coordinates for a child.
// A minimised top-level window answers GetWindowRect with its minimised bar at (-32000, -32000).
inline constexpr int kMinimizedPosition = -32000;
inline constexpr int kMinimizedWidth = 160;
inline constexpr int kMinimizedHeight = 31;
BOOL GetWindowRect(HWND hwnd, RECT* rc);
BOOL GetClientRect(HWND hwnd, RECT* rc);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);

// Show states. ShowWindow returns whether the window was visible before.
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

// The tree.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND parent);
HWND GetAncestorTopLevel(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();

// Enabling: sends WM_ENABLE when the state changes; disabling a window that has the focus or
// capture takes them away. Returns whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Activation of top-level windows: WM_NCACTIVATE and WM_ACTIVATE to the window losing and the
// window gaining activation; the active window comes to the top. The foreground window is the
// active one (there is one program on our desktop).
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// The first top-level window whose class and title match; a null argument matches any.
HWND FindWindowW(const wchar_t* className, const wchar_t* title);

// Window regions in window coordinates; the window owns the region afterwards (null removes it).
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window region into an existing region; ERROR (0) when the window has none.
int GetWindowRgn(HWND hwnd, HRGN region);

// The deepest visible and enabled window under a screen point, honouring window regions and
// WM_NCHITTEST's HTTRANSPARENT; a disabled child gives its parent.
HWND WindowFromPoint(POINT pt);
// The child of the parent under a point in the parent's client coordinates (hidden and disabled
// children included, as the platform does), the parent itself when none, null outside.
HWND ChildWindowFromPoint(HWND parent, POINT pt);

}  // namespace plat
