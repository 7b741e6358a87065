// Mouse and keyboard routing, capture, focus, cursors and input injection.
#include <array>
#include <cstdlib>

#include "platform/window/InputApi.h"
#include "platform/window/InputRouting.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

WindowSystem& Sys() { return WindowSystem::Get(); }

// Indexed by virtual-key code, mouse buttons included. Entries change when input is taken from the
// queue, not when it is injected, so they match the message being handled.
std::array<bool, 256> g_keys{};

struct LastClick {
  HWND hwnd = nullptr;
  UINT message = 0;
  DWORD time = 0;
  POINT pt;
  bool valid = false;
};
LastClick g_lastClick;
constexpr DWORD kDoubleClickMs = 500;

// A window being moved by its caption: where the press was and where the window was then.
struct CaptionDrag {
  HWND hwnd = nullptr;
  POINT start{};
  POINT origin{};
};
CaptionDrag g_drag;

// The drag's part of a mouse message: moves the window, ends the drag on release; true when the
// message was the drag's.
bool FollowCaptionDrag(const MSG& raw, bool remove) {
  if (!g_drag.hwnd) return false;
  // A destroyed window or a capture taken elsewhere ends the drag, and the message is then routed
  // as usual.
  if (!Sys().Exists(g_drag.hwnd) || Sys().m_capture != g_drag.hwnd) {
    g_drag = CaptionDrag{};
    return false;
  }
  if (raw.message != WM_MOUSEMOVE && raw.message != WM_LBUTTONUP) return false;
  // Peeking must not move the window, but the message still belongs to the drag and is not routed.
  if (!remove) return true;
  Sys().m_cursorPos = raw.pt;
  const HWND hwnd = g_drag.hwnd;
  // The position is computed from the start of the drag, so moves do not add up errors. Origin
  // (200,150), press (260,160) and pointer (300,200) give (240,190).
  SetWindowPos(hwnd, nullptr, g_drag.origin.x + raw.pt.x - g_drag.start.x, g_drag.origin.y + raw.pt.y - g_drag.start.y,
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (raw.message == WM_LBUTTONUP) {
    g_keys[VK_LBUTTON] = false;
    // Cleared before ReleaseCapture, which calls the window procedure with WM_CAPTURECHANGED; by
    // then no drag is under way.
    g_drag = CaptionDrag{};
    ReleaseCapture();
  }
  return true;
}

bool IsMouse(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL; }
bool IsKey(UINT m) { return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR; }
bool IsButtonDown(UINT m) { return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN; }

WPARAM MouseKeys() {
  WPARAM k = 0;
  if (g_keys[VK_LBUTTON]) k |= MK_LBUTTON;
  if (g_keys[VK_RBUTTON]) k |= MK_RBUTTON;
  if (g_keys[VK_MBUTTON]) k |= MK_MBUTTON;
  if (g_keys[VK_SHIFT]) k |= MK_SHIFT;
  if (g_keys[VK_CONTROL]) k |= MK_CONTROL;
  return k;
}

void NoteButton(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN: g_keys[VK_LBUTTON] = true; break;
    case WM_LBUTTONUP: g_keys[VK_LBUTTON] = false; break;
    case WM_RBUTTONDOWN: g_keys[VK_RBUTTON] = true; break;
    case WM_RBUTTONUP: g_keys[VK_RBUTTON] = false; break;
    case WM_MBUTTONDOWN: g_keys[VK_MBUTTON] = true; break;
    case WM_MBUTTONUP: g_keys[VK_MBUTTON] = false; break;
    default: break;
  }
}

// The casts keep the low 16 bits, so a negative coordinate survives as a signed word: -5 becomes
// 0xFFFB. A captured pointer left of its window produces these.
LPARAM PointParam(POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

// Stores no window; ResolveInput picks one at retrieval. The time is taken here, so double-click
// timing measures the gap between injections, however late they are handled.
void Queue(UINT message, WPARAM wParam, POINT pt) {
  QueuedItem item;
  item.kind = QueuedItem::Kind::Input;
  item.msg = MSG{nullptr, message, wParam, 0, MessageClockNow(), pt};
  Sys().m_queue.Push(std::move(item));
}

// The target is the capture window, else the focus window for the wheel, else the window under the
// point. With `remove` set, window procedures run along the way and may destroy the target, which
// is why its existence is checked again before a message is built.
std::optional<MSG> ResolveMouse(const MSG& raw, bool remove) {
  if (FollowCaptionDrag(raw, remove)) return std::nullopt;
  if (remove) Sys().m_cursorPos = raw.pt;
  const HWND capture = Sys().m_capture;
  HWND target = capture;
  if (raw.message == WM_MOUSEWHEEL && !capture) target = Sys().m_focus ? Sys().m_focus : WindowFromPoint(raw.pt);
  if (!target) target = WindowFromPoint(raw.pt);
  if (!target) {
    // The button state is kept even when no window gets the message; otherwise a release over
    // nothing would leave the button down.
    if (remove) NoteButton(raw.message);
    return std::nullopt;
  }
  // Input to a disabled window (the owner of a modal window) goes nowhere.
  if (!capture && !IsWindowEnabled(GetAncestorTopLevel(target))) {
    if (remove) NoteButton(raw.message);
    return std::nullopt;
  }
  UINT message = raw.message;
  if (remove) {
    // Noted before MouseKeys is read below, so a removed WM_LBUTTONDOWN carries MK_LBUTTON and its
    // WM_LBUTTONUP does not.
    NoteButton(message);
    if (!capture) CallProc(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
    if (IsButtonDown(message)) {
      const HWND top = GetAncestorTopLevel(target);
      if (top && GetActiveWindow() != top) SetActiveWindow(top);
      const WindowObject* w = Sys().Find(target);
      // Both presses must be the same button on the same window, whose class asks for
      // double-clicks. The unsigned time difference survives a clock wrap: 0xFFFFFF00 to
      // 0x00000064 is 356 ms, within the limit.
      const bool dbl = w && (w->cls->style & CS_DBLCLKS) && g_lastClick.valid && g_lastClick.hwnd == target &&
                       g_lastClick.message == message && raw.time - g_lastClick.time <= kDoubleClickMs &&
                       std::abs(raw.pt.x - g_lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                       std::abs(raw.pt.y - g_lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
      if (dbl) {
        // Each button's double-click message lies the same distance above its press, so the left
        // button's offset serves for all three.
        message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        // Forgetting the press makes a third quick one a single click again.
        g_lastClick.valid = false;
      } else {
        g_lastClick = LastClick{target, message, raw.time, raw.pt, true};
      }
    }
    if (!Sys().Exists(target)) return std::nullopt;
    // A press where the window answers "caption" is a non-client press there.
    if (message == WM_LBUTTONDOWN && !capture &&
        CallProc(target, WM_NCHITTEST, 0, PointParam(raw.pt)) == HTCAPTION && Sys().Exists(target))
      return MSG{target, WM_NCLBUTTONDOWN, HTCAPTION, PointParam(raw.pt), raw.time, raw.pt};
  }
  MSG out{target, message, 0, 0, raw.time, raw.pt};
  if (message == WM_MOUSEWHEEL) {
    // The high word carries the signed delta and the low word the keys: -120 arrives as 0xFF88.
    // Unlike the other mouse messages, the wheel keeps screen coordinates.
    out.wParam = MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<SHORT>(raw.wParam)));
    out.lParam = PointParam(raw.pt);
  } else {
    POINT client = raw.pt;
    ScreenToClient(target, &client);
    out.wParam = MouseKeys();
    out.lParam = PointParam(client);
  }
  return out;
}

std::optional<MSG> ResolveKey(const MSG& raw, bool remove) {
  // WM_CHAR is left out because its wParam is a character, not a key code: 'p' is 0x70, which is
  // also VK_F1.
  if (remove && raw.message != WM_CHAR) g_keys[raw.wParam & 0xFF] = raw.message == WM_KEYDOWN;
  HWND target = Sys().m_focus ? Sys().m_focus : Sys().m_active;
  if (!target || !Sys().Exists(target)) return std::nullopt;
  LPARAM lParam = 1;
  // Repeat count 1, with bits 30 and 31 saying that the key was down and is now being released.
  if (raw.message == WM_KEYUP) lParam = static_cast<LPARAM>(0xC0000001u);
  return MSG{target, raw.message, raw.wParam, lParam, raw.time, Sys().m_cursorPos};
}

}  // namespace

std::optional<MSG> ResolveInput(const MSG& raw, bool remove) {
  if (IsMouse(raw.message)) return ResolveMouse(raw, remove);
  if (IsKey(raw.message)) return ResolveKey(raw, remove);
  return std::nullopt;
}

void BeginCaptionDrag(HWND hwnd, POINT screenPt) {
  RECT rc;
  if (!GetWindowRect(hwnd, &rc)) return;
  POINT origin{rc.left, rc.top};
  if (const HWND parent = GetParent(hwnd); parent && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, &origin, 1);
  // Recorded before SetCapture, which may call the previous capture window's procedure. The drag
  // lasts only while this window holds the capture. For a child the origin is in parent
  // coordinates, as SetWindowPos expects.
  g_drag = CaptionDrag{hwnd, screenPt, origin};
  SetCapture(hwnd);
}

// Capture, focus and cursor position belong to WindowSystem and are not reset here.
void ResetInputState() {
  g_keys.fill(false);
  g_lastClick = LastClick{};
  g_drag = CaptionDrag{};
}

HWND SetCapture(HWND hwnd) {
  const HWND old = Sys().m_capture;
  if (!Sys().Exists(hwnd)) return old;
  // Changed before the notification, so a handler calling GetCapture already sees the new window.
  // ReleaseCapture keeps the same order.
  Sys().m_capture = hwnd;
  if (old && old != hwnd) CallProc(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  const HWND old = Sys().m_capture;
  Sys().m_capture = nullptr;
  if (old) CallProc(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return Sys().m_capture; }

HWND SetFocus(HWND hwnd) {
  const HWND old = Sys().m_focus;
  if (hwnd && !Sys().Exists(hwnd)) return nullptr;
  if (hwnd == old) return old;
  if (hwnd && !IsWindowEnabled(hwnd)) return nullptr;
  if (hwnd) {
    const HWND top = GetAncestorTopLevel(hwnd);
    if (GetActiveWindow() != top) {
      SetActiveWindow(top);
      // Activation may already have given this window the focus; going on would notify it twice.
      if (Sys().m_focus == hwnd) return old;
    }
  }
  // Read again, since activation may have moved the focus away from `old`.
  const HWND lost = Sys().m_focus;
  Sys().m_focus = hwnd;
  if (lost && Sys().Exists(lost)) CallProc(lost, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere, in which case this window must
  // not be told it has it.
  if (hwnd && Sys().m_focus == hwnd) CallProc(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(lost), 0);
  return lost;
}

HWND GetFocus() { return Sys().m_focus; }

// The name pointer's own value becomes the handle; the text is not read.
HCURSOR LoadCursorW(HINSTANCE, const wchar_t* name) { return reinterpret_cast<HCURSOR>(const_cast<wchar_t*>(name)); }
HCURSOR LoadCursorW(HINSTANCE, HCURSOR standard) { return standard; }

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = Sys().m_cursor;
  Sys().m_cursor = cursor;
  return old;
}

HCURSOR GetCursor() { return Sys().m_cursor; }

BOOL GetCursorPos(POINT* pt) {
  if (!pt) return FALSE;
  *pt = Sys().m_cursorPos;
  return TRUE;
}

// Only records the position; no WM_MOUSEMOVE is queued.
BOOL SetCursorPos(int x, int y) {
  Sys().m_cursorPos = POINT{x, y};
  return TRUE;
}

SHORT GetKeyState(int vk) { return g_keys[static_cast<unsigned>(vk) & 0xFF] ? static_cast<SHORT>(0x8000) : 0; }
// Gives the state as of the last input removed from the queue, not that of input still waiting.
SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

void InjectMouseMove(int x, int y) { Queue(WM_MOUSEMOVE, 0, POINT{x, y}); }

void InjectMouseButton(int x, int y, int button, bool down) {
  static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  if (button < 0 || button > 2) return;
  Queue(down ? kDown[button] : kUp[button], 0, POINT{x, y});
}

void InjectMouseWheel(int x, int y, int delta) {
  Queue(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(delta))), POINT{x, y});
}

// The point is a placeholder: ResolveKey puts the current cursor position into the message.
void InjectKey(UINT vk, bool down) { Queue(down ? WM_KEYDOWN : WM_KEYUP, vk, POINT{}); }

void InjectChar(wchar_t ch) { Queue(WM_CHAR, static_cast<WPARAM>(ch), POINT{}); }

void InjectClick(int x, int y) {
  InjectMouseMove(x, y);
  InjectMouseButton(x, y, 0, true);
  InjectMouseButton(x, y, 0, false);
}

}  // namespace plat
