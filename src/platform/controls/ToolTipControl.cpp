// The standard tooltip control: a hidden topmost popup owned by a window, with tools (a window
// and an id, a rectangle in that window's client area, a text or a request for it). Mouse
// messages relayed to it decide the tool under the pointer; after the initial delay the tip
// shows beside the pointer with the tool's text, and it hides after the auto-pop delay, when
// the pointer leaves the tool, on a button press, on TTM_POP or when deactivated. Delays run on
// window timers, so they follow the message clock.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlClass.h"
#include "platform/controls/ToolTipControlMessages.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
// Space between the text and the one-pixel frame. Show adds it on both sides when sizing the
// window and Paint takes it off again, so both must use the same sum: text 50 wide gives a window
// of 50 + 6 + 2 = 58.
constexpr int kPadding = 3;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  // With TTF_IDISHWND this is the handle of the window that forms the tool, and rect is not
  // consulted.
  UINT_PTR id = 0;
  RECT rect;
  // The text is requested from the owner with TTN_NEEDTEXTW each time the tip is about to show,
  // and text stays empty.
  bool callback = false;
  std::wstring text;
  LPARAM lParam = 0;
};

// The state of one tooltip window, created at WM_NCCREATE and destroyed at WM_NCDESTROY. The field
// current is an index into tools, or -1, so whatever removes a tool must correct it.
struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool under the pointer
  bool shown = false;
  POINT lastScreen;
  UINT initialDelay = 500;
  UINT popDelay = 5000;
  // Kept apart from the tool so that a repaint needs no new request to the owner.
  std::wstring shownText;
};

std::map<HWND, std::unique_ptr<TipState>>& States() {
  static std::map<HWND, std::unique_ptr<TipState>> states;
  return states;
}

// A tool is identified by its window and id together; the same id under another window is a
// different tool.
int FindTool(const TipState& s, HWND hwnd, UINT_PTR id) {
  for (std::size_t i = 0; i < s.tools.size(); ++i)
    if (s.tools[i].hwnd == hwnd && s.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

bool Contains(const RECT& rc, POINT pt) { return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom; }

// The tool under a screen point.
int ToolAt(const TipState& s, POINT screen) {
  // The first match wins, so where tools overlap the one added earlier shows its tip.
  for (std::size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& tool = s.tools[i];
    if (tool.flags & TTF_IDISHWND) {
      const HWND target = reinterpret_cast<HWND>(tool.id);
      RECT rc;
      if (IsWindow(target) && IsWindowVisible(target) && GetWindowRect(target, &rc) && Contains(rc, screen))
        return static_cast<int>(i);
      continue;
    }
    if (!IsWindow(tool.hwnd)) continue;
    POINT pt = screen;
    ScreenToClient(tool.hwnd, &pt);
    if (Contains(tool.rect, pt)) return static_cast<int>(i);
  }
  return -1;
}

// Stops both timers even when nothing is visible, which also cancels a tip still waiting for its
// initial delay. It leaves current as it is, so callers that change current do so afterwards and
// TTN_POP still goes to the tool that was showing.
void Hide(HWND hwnd, TipState& s) {
  KillTimer(hwnd, kInitialTimer);
  KillTimer(hwnd, kPopTimer);
  if (!s.shown) return;
  // Cleared before any message is sent, so a nested call from the owner's handler returns early.
  s.shown = false;
  ShowWindow(hwnd, SW_HIDE);
  if (s.current >= 0) {
    const Tool& tool = s.tools[static_cast<std::size_t>(s.current)];
    NMHDR hdr{hwnd, tool.id, TTN_POP};
    if (IsWindow(tool.hwnd)) SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
  }
}

std::wstring TextOf(HWND hwnd, const Tool& tool) {
  if (!tool.callback) return tool.text;
  NMTTDISPINFOW info;
  info.hdr = NMHDR{hwnd, tool.id, TTN_NEEDTEXTW};
  info.uFlags = tool.flags;
  info.lParam = tool.lParam;
  if (IsWindow(tool.hwnd)) SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
  // A string the owner points to takes precedence; otherwise the text is whatever it wrote into
  // the szText buffer, whose last character is forced to a terminator first.
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW) return info.lpszText;
  info.szText[79] = L'\0';
  return info.szText;
}

void Show(HWND hwnd, TipState& s) {
  if (s.current < 0 || !s.active) return;
  // A copy, not a reference: the owner's handler for the notifications below may add or delete
  // tools, which can move or destroy the element in the vector.
  const Tool tool = s.tools[static_cast<std::size_t>(s.current)];
  s.shownText = TextOf(hwnd, tool);
  // No text means no tip. As current is unchanged, moves within the same tool do not start the
  // delay again.
  if (s.shownText.empty()) return;
  const HDC hdc = GetDC(hwnd);
  // Measured with the font Paint uses; a change to one has to be made in the other.
  const HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  RECT rc{0, 0, 0, 0};
  DrawTextW(hdc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &rc, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(hdc, old);
  ReleaseDC(hwnd, hdc);
  const int width = rc.right - rc.left + 2 * kPadding + 2;
  const int height = rc.bottom - rc.top + 2 * kPadding + 2;
  // Placed 20 pixels below the last relayed pointer position and not activated, so the keyboard
  // focus stays where it was.
  SetWindowPos(hwnd, nullptr, s.lastScreen.x, s.lastScreen.y + 20, width, height, SWP_NOACTIVATE);
  s.shown = true;
  ShowWindow(hwnd, SW_SHOWNA);
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHDR hdr{hwnd, tool.id, TTN_SHOW};
  if (IsWindow(tool.hwnd)) SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
  SetTimer(hwnd, kPopTimer, s.popDelay, nullptr);
}

void Relay(HWND hwnd, TipState& s, const MSG& msg) {
  if (!s.active) return;
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      // Mouse messages carry client coordinates of their window, while tools are looked up by
      // screen point. A message without a window is taken as already in screen coordinates.
      if (msg.hwnd) ClientToScreen(msg.hwnd, &screen);
      s.lastScreen = screen;
      const int at = ToolAt(s, screen);
      // Moves inside one tool neither restart the delay nor hide the tip.
      if (at == s.current) return;
      // Comes before current changes, because Hide uses the old index for TTN_POP.
      Hide(hwnd, s);
      s.current = at;
      if (at >= 0) SetTimer(hwnd, kInitialTimer, s.initialDelay, nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The tool remains current, so after a click the tip does not return until the pointer has
      // left the tool and entered one again.
      Hide(hwnd, s);
      return;
    default: return;
  }
}

void Paint(HWND hwnd, const TipState& s) {
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillSolidRect(hdc, &rc, GetSysColor(COLOR_INFOBK));
  FrameRect(hdc, &rc, static_cast<HBRUSH>(static_cast<void*>(GetStockObject(BLACK_BRUSH))));
  const HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
  RECT text{rc.left + kPadding + 1, rc.top + kPadding + 1, rc.right - kPadding - 1, rc.bottom - kPadding - 1};
  DrawTextW(hdc, s.shownText.c_str(), static_cast<int>(s.shownText.size()), &text, DT_NOPREFIX);
  SelectObject(hdc, old);
  EndPaint(hwnd, &ps);
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The state must exist before the lookup below; messages that arrive without one get the default
  // handling.
  if (msg == WM_NCCREATE) States()[hwnd] = std::make_unique<TipState>();
  auto it = States().find(hwnd);
  if (it == States().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  TipState& s = *it->second;
  switch (msg) {
    case WM_NCDESTROY:
      // This destroys the object s refers to, so s must not be used after it.
      States().erase(it);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The tip lets the mouse through, so it does not take the pointer from the tool beneath it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_TIMER:
      if (wParam == kInitialTimer) {
        // Window timers repeat until killed; the initial delay should fire once.
        KillTimer(hwnd, kInitialTimer);
        Show(hwnd, s);
      } else if (wParam == kPopTimer) {
        Hide(hwnd, s);
      }
      return 0;
    case TTM_ACTIVATE:
      s.active = wParam != 0;
      if (!s.active) {
        Hide(hwnd, s);
        // Forgetting the tool makes the first move after reactivation count as entering it, which
        // starts the delay again.
        s.current = -1;
      }
      return 0;
    case TTM_SETDELAYTIME: {
      // The low word is read as signed and negatives become 0, so 0xFFFF gives 0 and the longest
      // delay is 32767 ms.
      const UINT ms = static_cast<UINT>(std::max<LPARAM>(0, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)))));
      if (wParam == TTDT_INITIAL) s.initialDelay = ms;
      else if (wParam == TTDT_AUTOPOP) s.popDelay = ms;
      else if (wParam == TTDT_AUTOMATIC) {
        // One value sets both delays at a ratio of ten: 500 gives 500 and 5000, the same as the
        // defaults.
        s.initialDelay = ms;
        s.popDelay = ms * 10;
      }
      return 0;
    }
    case TTM_RELAYEVENT:
      if (lParam) Relay(hwnd, s, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s.tools.size());
    case TTM_POP: Hide(hwnd, s); return 0;
    case TTM_ADDTOOLW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      if (!info) return FALSE;
      Tool tool;
      tool.flags = info->uFlags;
      tool.hwnd = info->hwnd;
      tool.id = info->uId;
      tool.rect = info->rect;
      tool.lParam = info->lParam;
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
      // The text is copied, so the caller's buffer may go after the call.
      if (!tool.callback && info->lpszText) tool.text = info->lpszText;
      const int existing = FindTool(s, tool.hwnd, tool.id);
      // Adding a known tool replaces it in place, which keeps the indexes, and so current, valid.
      if (existing >= 0) s.tools[static_cast<std::size_t>(existing)] = tool;
      else s.tools.push_back(tool);
      return TRUE;
    }
    case TTM_DELTOOLW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int index = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (index < 0) return 0;
      if (index == s.current) {
        // Must come before the erase, since Hide still reads the tool at current.
        Hide(hwnd, s);
        s.current = -1;
      } else if (index < s.current) {
        // Later tools move down one place: with current 3, deleting tool 1 makes it 2.
        --s.current;
      }
      s.tools.erase(s.tools.begin() + index);
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int index = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (index >= 0) s.tools[static_cast<std::size_t>(index)].rect = info->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
      const int index = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (index < 0) return 0;
      Tool& tool = s.tools[static_cast<std::size_t>(index)];
      tool.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
      tool.text = (!tool.callback && info->lpszText) ? info->lpszText : L"";
      return 0;
    }
    case TTM_GETTEXTW: {
      auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
      const int index = info ? FindTool(s, info->hwnd, info->uId) : -1;
      if (index < 0 || !info->lpszText) return 0;
      // wParam: the buffer's size in characters.
      const std::wstring& text = s.tools[static_cast<std::size_t>(index)].text;
      // Leaves room for the terminator: a buffer of 5 receives "Hell" from "Hello" and the result
      // is 4. With a size of 0 nothing is written.
      const std::size_t n = wParam ? std::min<std::size_t>(text.size(), wParam - 1) : 0;
      std::copy_n(text.begin(), n, info->lpszText);
      if (wParam) info->lpszText[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Registers the class with TipProc, which builds the state of each window itself, so creating a
// window of this class is enough to start using it.
bool RegisterToolTipClass() {
  WNDCLASSW wc;
  wc.lpfnWndProc = &TipProc;
  wc.lpszClassName = kToolTipClass;
  return RegisterClassOnce(wc);
}

}  // namespace plat
