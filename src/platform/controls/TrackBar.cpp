/*
 * Implements the trackbar as a window procedure over a table of per-window state. Mouse and key
 * messages are turned into a position, Move clamps and stores it and asks for a repaint, and the
 * parent is notified if the position really changed. Positions set by message go through the same
 * Move but notify nobody. Painting, hit testing and dragging share the two conversion functions at
 * the end, so the thumb is drawn where the pointer finds it.
 */
#include "platform/controls/TrackBar.h"

#include <algorithm>
#include <unordered_map>

#include "platform/controls/ControlClass.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

constexpr int kThumbWidth = 10;
// With a thumb of 10 this is 13, so the thumb stays 8 pixels clear of each end at the extreme
// positions.
constexpr int kMargin = 8 + kThumbWidth / 2;  // from each end to the first and last position

struct TrackState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int ticFrequency = 1;
  int page = 0;  // 0: a fifth of the range
  bool dragging = false;
  int grabOffset = 0;  // the pointer's distance from the thumb's centre when the drag began
};

// Looking a window up with [] creates its entry with the defaults, so no set-up message is needed;
// WM_NCDESTROY removes it.
std::unordered_map<HWND, TrackState>& States() {
  static std::unordered_map<HWND, TrackState> states;
  return states;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

int Width(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc.right - rc.left;
}

// The thumb is centred on the position's x. In a client area 40 high it spans 10 to 30 with
// TBS_BOTH, and otherwise 2 to 30, which leaves the bottom free for the ticks.
RECT ThumbRect(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  const TrackState& s = States()[hwnd];
  const int x = TrackBarPositionX(s.min, s.max, s.pos, rc.right);
  const bool both = (StyleOf(hwnd) & TBS_BOTH) != 0;
  const int top = both ? rc.bottom / 4 : 2;
  const int bottom = both ? rc.bottom - rc.bottom / 4 : rc.bottom * 3 / 4;
  return RECT{x - kThumbWidth / 2, top, x + kThumbWidth / 2, bottom};
}

// The position is cut to 16 bits to fit the high word, so a parent with a larger range has to ask
// with TBM_GETPOS.
void Notify(HWND hwnd, int code, int pos) {
  NotifyParent(hwnd, WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
               reinterpret_cast<LPARAM>(hwnd));
}

// Returns true only if the stored position changed; callers use that to decide whether to notify.
bool Move(HWND hwnd, int pos) {
  TrackState& s = States()[hwnd];
  // The limits can be set one at a time and so may be reversed for a while; std::clamp needs them
  // in order.
  const int clamped = std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
  if (clamped == s.pos) return false;
  s.pos = clamped;
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  // The parent may choose the background as for a static control; a null answer falls back to the
  // button face colour.
  auto brush = reinterpret_cast<HBRUSH>(
      NotifyParent(hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  FillRect(hdc, &rc, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  const TrackState& s = States()[hwnd];
  const int mid = rc.bottom / 2;
  RECT channel{kMargin - 2, mid - 2, rc.right - kMargin + 2, mid + 2};
  Draw3dRect(hdc, &channel, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT));
  const DWORD style = StyleOf(hwnd);
  if ((style & TBS_AUTOTICKS) && !(style & TBS_NOTICKS) && s.max > s.min) {
    const int step = std::max(1, s.ticFrequency);
    const HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
    // The wide counter lets the loop end even when max is the largest int, where an int would
    // overflow on the last step.
    for (long long v = s.min; v <= s.max; v += step) {
      const int x = TrackBarPositionX(s.min, s.max, static_cast<int>(v), rc.right);
      const RECT below{x, rc.bottom - 4, x + 1, rc.bottom - 1};
      FillRect(hdc, &below, ink);
      if (style & TBS_BOTH) {
        const RECT above{x, 1, x + 1, 4};
        FillRect(hdc, &above, ink);
      }
    }
  }
  RECT thumb = ThumbRect(hwnd);
  FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  Draw3dRect(hdc, &thumb, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  EndPaint(hwnd, &ps);
}

// Without a page size of its own, a range of 0 to 100 pages by 20; a range below 5 still pages by
// 1, so a click is never without a step.
int PageOf(const TrackState& s) { return s.page > 0 ? s.page : std::max(1, (s.max - s.min) / 5); }

LRESULT TrackProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TBM_GETPOS: return States()[hwnd].pos;
    case TBM_GETRANGEMIN: return States()[hwnd].min;
    case TBM_GETRANGEMAX: return States()[hwnd].max;
    case TBM_SETPOS: Move(hwnd, static_cast<int>(lParam)); return 0;
    case TBM_SETRANGE: {
      const auto packed = static_cast<DWORD>(lParam);
      // Both limits come from unsigned words, so this message can set only 0 to 65535; the
      // separate minimum and maximum messages take a full int.
      States()[hwnd].min = LOWORD(packed);
      States()[hwnd].max = HIWORD(packed);
      // Pulls the old position into the new range. The repaint after it is still needed, because
      // the thumb and ticks shift even when the position stays the same.
      Move(hwnd, States()[hwnd].pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (msg == TBM_SETRANGEMIN ? States()[hwnd].min : States()[hwnd].max) = static_cast<int>(lParam);
      Move(hwnd, States()[hwnd].pos);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETTICFREQ:
      States()[hwnd].ticFrequency = std::max(1, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TBM_SETPAGESIZE: {
      // The answer is the page in effect before, which is the computed fifth if none was set.
      const int old = PageOf(States()[hwnd]);
      States()[hwnd].page = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETTHUMBRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = ThumbRect(hwnd);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(hwnd);
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT thumb = ThumbRect(hwnd);
      TrackState& s = States()[hwnd];
      if (pt.x >= thumb.left && pt.x < thumb.right && pt.y >= thumb.top && pt.y < thumb.bottom) {
        s.dragging = true;
        // Keeps the thumb from jumping to the pointer: grabbed 3 pixels right of its centre, it
        // stays 3 pixels behind throughout the drag.
        s.grabOffset = pt.x - (thumb.left + thumb.right) / 2;
        SetCapture(hwnd);
        return 0;
      }
      const bool before = pt.x < thumb.left;
      // A click beside the thumb moves one page towards the pointer. At the end of the range
      // nothing moves and no page code is sent, but the end of the track is still reported.
      if (Move(hwnd, s.pos + (before ? -PageOf(s) : PageOf(s)))) Notify(hwnd, before ? TB_PAGEUP : TB_PAGEDOWN, 0);
      Notify(hwnd, TB_ENDTRACK, 0);
      return 0;
    }
    case WM_MOUSEMOVE: {
      TrackState& s = States()[hwnd];
      if (!s.dragging || GetCapture() != hwnd) return 0;
      const int pos = TrackBarPositionAt(s.min, s.max, GET_X_LPARAM(lParam) - s.grabOffset, Width(hwnd));
      // Pointer moves that land on the same position send nothing.
      if (Move(hwnd, pos)) Notify(hwnd, TB_THUMBTRACK, States()[hwnd].pos);
      return 0;
    }
    case WM_LBUTTONUP: {
      TrackState& s = States()[hwnd];
      if (!s.dragging) return 0;
      // Cleared before the capture is released, since releasing it brings WM_CAPTURECHANGED back
      // into this procedure.
      s.dragging = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      Notify(hwnd, TB_THUMBPOSITION, States()[hwnd].pos);
      Notify(hwnd, TB_ENDTRACK, 0);
      return 0;
    }
    // Losing the capture ends the drag where it stands; the later button release then finds no
    // drag and reports nothing.
    case WM_CAPTURECHANGED: States()[hwnd].dragging = false; return 0;
    case WM_KEYDOWN: {
      if (wParam != VK_LEFT && wParam != VK_RIGHT && wParam != VK_UP && wParam != VK_DOWN) break;
      const bool back = wParam == VK_LEFT || wParam == VK_UP;
      if (Move(hwnd, States()[hwnd].pos + (back ? -1 : 1))) Notify(hwnd, back ? TB_LINEUP : TB_LINEDOWN, 0);
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN) {
        Notify(hwnd, TB_ENDTRACK, 0);
        return 0;
      }
      break;
    case WM_NCDESTROY: States().erase(hwnd); break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// Width 226 leaves 200 usable pixels, so position 25 of 0 to 100 lies at 13 + 25 * 200 / 100 = 63.
// An empty or reversed range puts the thumb at the left end.
int TrackBarPositionX(int min, int max, int pos, int width) {
  const int usable = std::max(1, width - 2 * kMargin);
  if (max <= min) return kMargin;
  const long long part = static_cast<long long>(std::clamp(pos, min, max)) - min;
  return kMargin + static_cast<int>(part * usable / (static_cast<long long>(max) - min));
}

int TrackBarPositionAt(int min, int max, int x, int width) {
  const int usable = std::max(1, width - 2 * kMargin);
  if (max <= min) return min;
  const long long span = static_cast<long long>(max) - min;
  const long long offset = std::clamp(x - kMargin, 0, usable);
  // Adding half the usable width rounds to the nearest position: with width 226 and 0 to 100, x =
  // 63 gives 5100 / 200 = 25, and x = 64 gives 5200 / 200 = 26.
  return min + static_cast<int>((offset * span + usable / 2) / usable);
}

bool RegisterTrackBarClass() {
  WNDCLASSW wc;
  wc.lpfnWndProc = &TrackProc;
  wc.hCursor = IDC_ARROW;
  wc.lpszClassName = kTrackBarClassName;
  return RegisterClassOnce(wc);
}

}  // namespace plat
