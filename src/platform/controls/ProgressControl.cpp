/*
 * Implements the progress window class and the wrapper that creates such windows. ProgressProc
 * turns messages into changes of a per-window state kept in a map; a change invalidates the
 * window, and the next WM_PAINT draws the bar from that state. An entry appears with its defaults
 * at first use and goes with WM_NCDESTROY.
 */
#include "platform/controls/ProgressControl.h"

#include <algorithm>
#include <unordered_map>

#include "platform/controls/ControlClass.h"
#include "platform/draw/Gdi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

struct ProgressState {
  int low = 0;
  int high = 100;
  int pos = 0;
};

// The state of each progress window; dropped with the window.
std::unordered_map<HWND, ProgressState>& States() {
  static std::unordered_map<HWND, ProgressState> states;
  return states;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  Draw3dRect(hdc, &rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  const ProgressState& s = States()[hwnd];
  RECT inner{rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
  const int filled = ProgressFilledWidth(s.low, s.high, s.pos, inner.right - inner.left);
  if (filled > 0) {
    RECT bar{inner.left, inner.top, inner.left + filled, inner.bottom};
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  EndPaint(hwnd, &ps);
}

// Clamps the position into the range and answers the old one: 150 in a range of 0 to 100 becomes
// 100. The min and max cover a range given in reverse, as std::clamp needs ordered bounds.
LRESULT SetPos(HWND hwnd, int pos) {
  ProgressState& s = States()[hwnd];
  const int old = s.pos;
  s.pos = std::clamp(pos, std::min(s.low, s.high), std::max(s.low, s.high));
  if (s.pos != old) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT SetRange(HWND hwnd, int low, int high) {
  ProgressState& s = States()[hwnd];
  // The answer holds 16 bits per limit, so limits beyond that, set through PBM_SETRANGE32, come
  // back cut.
  const LRESULT old = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high)));
  s.low = low;
  s.high = high;
  SetPos(hwnd, s.pos);
  // Needed even when the position stays the same, because its share of the new range differs.
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    // Reports the background as erased, since Paint fills the whole client area itself; this
    // avoids flicker.
    case WM_ERASEBKGND: return 1;
    case PBM_SETRANGE: {
      const auto packed = static_cast<DWORD>(lParam);
      // The casts to SHORT restore the sign: a low word of 0xFFF6 means -10.
      return SetRange(hwnd, static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed)));
    }
    case PBM_SETRANGE32: return SetRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_SETPOS: return SetPos(hwnd, static_cast<int>(wParam));
    case PBM_DELTAPOS: return SetPos(hwnd, States()[hwnd].pos + static_cast<int>(wParam));
    case PBM_GETPOS: return States()[hwnd].pos;
    case WM_NCDESTROY: States().erase(hwnd); break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Rounds down: position 25 of 0 to 100 in a width of 198 gives 4950 / 100 = 49. The 64-bit
// arithmetic keeps the differences and the product from overflowing int.
int ProgressFilledWidth(int low, int high, int pos, int width) {
  if (high <= low || width <= 0) return 0;
  const long long part = static_cast<long long>(std::clamp(pos, low, high)) - low;
  return static_cast<int>(part * width / (static_cast<long long>(high) - low));
}

bool RegisterProgressControlClass() {
  WNDCLASSW wc;
  wc.lpfnWndProc = &ProgressProc;
  wc.lpszClassName = kProgressClassName;
  return RegisterClassOnce(wc);
}

BOOL CProgressCtrl::Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, CWnd* parent,
                           UINT id) {
  // The class must be registered before a window of it can be created.
  if (!RegisterProgressControlClass()) return FALSE;
  return CWnd::Create(className ? className : kProgressClassName, title, style, rc, parent, id);
}

}  // namespace plat
