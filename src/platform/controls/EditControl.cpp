// The standard edit control: one line or several (explicit line breaks), a caret, a selection
// made with the mouse or Shift and the arrows, typing (every character the back end reports as
// text, accented ones included), Backspace and Delete, Home and End, cut, copy and paste through
// the program's own clipboard, a text limit, read-only mode, the modified flag, the colour
// message to the parent and the vertical scroll bar of multi-line fields.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlClass.h"
#include "platform/controls/EditControlMessages.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/controls/ScrollBar.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

constexpr int kMargin = 2;
constexpr int kDefaultLimit = 0x7FFFFFFE;

// The state of one field. Positions are character indices into text, line breaks included, and
// caret and anchor stay within 0 to its size.
struct EditState {
  std::wstring text;
  int caret = 0;
  // The fixed end of the selection, while the caret is the moving end. It may lie on either side
  // of the caret; when the two are equal nothing is selected.
  int anchor = 0;
  int limit = kDefaultLimit;
  bool modified = false;
  bool focused = false;
  // True from a button press in the text until the button goes up or the capture is lost.
  bool selecting = false;
  // Null means DEFAULT_GUI_FONT. The field only uses the font and never deletes it.
  HFONT font = nullptr;
  int scrollX = 0;     // pixels scrolled off to the left (one line)
  int firstLine = 0;   // first visible line (several lines)
  ScrollBar scroll;
};

// One entry per window, made at WM_NCCREATE and erased at WM_NCDESTROY.
std::map<HWND, std::unique_ptr<EditState>>& States() {
  static std::map<HWND, std::unique_ptr<EditState>> states;
  return states;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool Multi(HWND hwnd) { return (StyleOf(hwnd) & ES_MULTILINE) != 0; }
bool ReadOnly(HWND hwnd) { return (StyleOf(hwnd) & ES_READONLY) != 0; }

struct Line {
  int start;
  int end;  // before the line break
};

// Splits at each '\n' and leaves a '\r' before it out of the line, so "ab\r\ncd" gives 0 to 2 and
// 4 to 6. There is at least one line, even for an empty text, and a closing break adds an empty
// last line; callers index the result relying on that. A single-line field is one line whatever it
// holds.
std::vector<Line> Lines(const std::wstring& text, bool multi) {
  std::vector<Line> lines;
  int start = 0;
  const int n = static_cast<int>(text.size());
  if (multi) {
    for (int i = 0; i < n; ++i) {
      if (text[static_cast<std::size_t>(i)] == L'\n') {
        const int end = (i > start && text[static_cast<std::size_t>(i - 1)] == L'\r') ? i - 1 : i;
        lines.push_back(Line{start, end});
        start = i + 1;
      }
    }
  }
  lines.push_back(Line{start, n});
  return lines;
}

// Searches from the end for the last line that starts at or before the position, so a position
// inside a line break belongs to the line before it.
int LineOf(const std::vector<Line>& lines, int pos) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
    if (pos >= lines[static_cast<std::size_t>(i)].start) return i;
  return 0;
}

// A DC with the field's font for measuring; released when it goes.
class MeasureDC {
 public:
  MeasureDC(HWND hwnd, HFONT font) : m_hwnd(hwnd), m_hdc(GetDC(hwnd)) {
    m_old = SelectObject(m_hdc, font ? static_cast<const void*>(font) : static_cast<const void*>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  ~MeasureDC() {
    // The old font goes back before the DC is released, so the field's font is not left selected
    // in it.
    SelectObject(m_hdc, m_old);
    ReleaseDC(m_hwnd, m_hdc);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC Get() const { return m_hdc; }
  int Width(const std::wstring& text, int from, int to) const {
    if (to <= from) return 0;
    SIZE size{};
    GetTextExtentPoint32W(m_hdc, text.c_str() + from, to - from, &size);
    return size.cx;
  }
  int LineHeight() const {
    TEXTMETRICW tm{};
    GetTextMetricsW(m_hdc, &tm);
    // At least 1, because callers divide by it.
    return std::max(1, static_cast<int>(tm.tmHeight));
  }

 private:
  HWND m_hwnd;
  HDC m_hdc;
  HGDIOBJ m_old;
};

// The client area less the side margins and the scroll bar. It depends on the bar's current state,
// so UpdateScroll has to run first when the text or size may have changed. The right edge never
// falls left of the left one, even in a very narrow field.
RECT TextArea(HWND hwnd, const EditState& s) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  if (s.scroll.Needed()) rc.right -= ScrollBar::kWidth;
  rc.left += kMargin;
  rc.right = std::max(rc.left, rc.right - kMargin);
  return rc;
}

int VisibleLines(HWND hwnd, const EditState& s, const MeasureDC& dc) {
  const RECT area = TextArea(hwnd, s);
  return std::max(1, static_cast<int>(area.bottom - area.top) / dc.LineHeight());
}

void UpdateScroll(HWND hwnd, EditState& s, const MeasureDC& dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Fields that are not multi-line or lack WS_VSCROLL give the bar an empty range and rectangle.
  if (!Multi(hwnd) || !(StyleOf(hwnd) & WS_VSCROLL)) {
    s.scroll.Set(0, 0, 0, RECT{});
    return;
  }
  const int count = static_cast<int>(Lines(s.text, true).size());
  const int visible = std::max(1, static_cast<int>(client.bottom - client.top) / dc.LineHeight());
  s.scroll.Set(count, visible, s.firstLine, RECT{client.right - ScrollBar::kWidth, 0, client.right, client.bottom});
}

// Keeps the caret in view: horizontal offset for one line, the first line for several.
void ScrollToCaret(HWND hwnd, EditState& s) {
  MeasureDC dc(hwnd, s.font);
  // New text can change whether the bar is needed, and with it the text area measured next.
  UpdateScroll(hwnd, s, dc);
  const RECT area = TextArea(hwnd, s);
  if (Multi(hwnd)) {
    const int line = LineOf(Lines(s.text, true), s.caret);
    const int visible = VisibleLines(hwnd, s, dc);
    if (line < s.firstLine) s.firstLine = line;
    if (line >= s.firstLine + visible) s.firstLine = line - visible + 1;
    // The second update hands the bar the first line just chosen.
    UpdateScroll(hwnd, s, dc);
    return;
  }
  const int x = dc.Width(s.text, 0, s.caret);
  const int width = area.right - area.left;
  // The offset moves only when the caret is out of view, and by the least amount: with a width of
  // 100 and the caret at 130 it becomes 30.
  if (x - s.scrollX < 0) s.scrollX = x;
  if (x - s.scrollX > width) s.scrollX = x - width;
}

int PositionFromPoint(HWND hwnd, EditState& s, POINT pt) {
  MeasureDC dc(hwnd, s.font);
  const RECT area = TextArea(hwnd, s);
  const auto lines = Lines(s.text, Multi(hwnd));
  int index = 0;
  // The clamp sends a point below the text to the last line. Points above the area count back from
  // the first visible line, so dragging upwards reaches lines scrolled out of view.
  if (Multi(hwnd)) index = std::clamp(s.firstLine + (pt.y - area.top) / dc.LineHeight(), 0, static_cast<int>(lines.size()) - 1);
  const Line line = lines[static_cast<std::size_t>(index)];
  const int x = pt.x - area.left + (Multi(hwnd) ? 0 : s.scrollX);
  for (int p = line.start; p < line.end; ++p) {
    const int left = dc.Width(s.text, line.start, p);
    const int right = dc.Width(s.text, line.start, p + 1);
    // The middle of a character decides which side the caret goes: for one from 10 to 18 pixels, x
    // up to 13 lands before it and 14 after it. Past the last middle the line's end is returned.
    if (x < (left + right + 1) / 2) return p;
  }
  return line.end;
}

void Paint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  const bool grey = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
  // The default colours are set before the parent is asked, so that its answer to the colour
  // message can replace them.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  auto brush = reinterpret_cast<HBRUSH>(NotifyParent(hwnd, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                     reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  const HGDIOBJ oldFont = SelectObject(hdc, s.font ? static_cast<const void*>(s.font) : static_cast<const void*>(GetStockObject(DEFAULT_GUI_FONT)));
  TEXTMETRICW tm{};
  GetTextMetricsW(hdc, &tm);
  const int lineHeight = std::max(1, static_cast<int>(tm.tmHeight));
  const RECT area = TextArea(hwnd, s);
  // Read back after the parent's answer, since highlighted text changes the DC's colour and each
  // line has to start from this one again.
  const COLORREF textColour = GetTextColor(hdc);
  const int selStart = std::min(s.caret, s.anchor);
  const int selEnd = std::max(s.caret, s.anchor);
  const auto lines = Lines(s.text, Multi(hwnd));
  // Keeps text that is scrolled sideways or too long out of the margins and the scroll bar.
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  auto width = [&](int from, int to) {
    SIZE size{};
    if (to > from) GetTextExtentPoint32W(hdc, s.text.c_str() + from, to - from, &size);
    return static_cast<int>(size.cx);
  };
  for (int i = Multi(hwnd) ? s.firstLine : 0; i < static_cast<int>(lines.size()); ++i) {
    const int y = area.top + (i - (Multi(hwnd) ? s.firstLine : 0)) * lineHeight;
    if (y >= area.bottom) break;
    const Line line = lines[static_cast<std::size_t>(i)];
    const int x0 = area.left - (Multi(hwnd) ? 0 : s.scrollX);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, textColour);
    TextOutW(hdc, x0, y, s.text.c_str() + line.start, line.end - line.start);
    // The part of the selection on this line. A selection from 1 to 5 in "ab\r\ncd" gives 1 to 2
    // on the first line and 4 to 5 on the second. It is painted over the line already drawn.
    const int a = std::max(selStart, line.start);
    const int b = std::min(selEnd, line.end);
    if (s.focused && a < b) {
      const RECT sel{x0 + width(line.start, a), y, x0 + width(line.start, b), y + lineHeight};
      FillSolidRect(hdc, &sel, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutW(hdc, sel.left, y, s.text.c_str() + a, b - a);
    }
    // The caret is a bar one pixel wide, drawn with the text, so each caret move has to invalidate
    // the window. It shows only with the focus and without a selection.
    if (s.focused && s.caret >= line.start && s.caret <= line.end && selStart == selEnd) {
      const int x = x0 + width(line.start, s.caret);
      const RECT caret{x, y, x + 1, y + lineHeight};
      FillSolidRect(hdc, &caret, textColour);
    }
  }
  // The clip is lifted because the scroll bar lies outside the text area.
  SelectClipRgn(hdc, nullptr);
  s.scroll.Draw(hdc);
  SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

// The common end of every edit made through ReplaceSelection. The text must already be replaced
// and the caret set.
void Changed(HWND hwnd, EditState& s) {
  s.modified = true;
  // Gives the window its new text through the default procedure directly; sending WM_SETTEXT would
  // reach EditProc, which resets the caret and the modified flag.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
  ScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
  // The notifications come last, so a parent that reads the field in answer to them finds the new
  // text.
  SendCommandNotify(hwnd, EN_UPDATE);
  SendCommandNotify(hwnd, EN_CHANGE);
}

void MoveCaret(HWND hwnd, EditState& s, int pos, bool extend) {
  // The clamp lets callers pass one step beyond either end, as the arrow keys do.
  s.caret = std::clamp(pos, 0, static_cast<int>(s.text.size()));
  // Without extend the anchor follows and the selection is dropped.
  if (!extend) s.anchor = s.caret;
  ScrollToCaret(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Replaces the selection by the text, cut to what the limit leaves room for.
bool ReplaceSelection(HWND hwnd, EditState& s, std::wstring text) {
  // A single-line field takes only what stands before the first break: "ab\r\ncd" inserts "ab".
  if (!Multi(hwnd)) {
    const auto lineEnd = text.find_first_of(L"\r\n");
    if (lineEnd != std::wstring::npos) text.resize(lineEnd);
  }
  const int selStart = std::min(s.caret, s.anchor);
  const int selEnd = std::max(s.caret, s.anchor);
  // The selected characters make room as they go: with a limit of 10 and 3 of 8 characters
  // selected, 10 - (8 - 3) leaves 5. It can be negative when the limit was set below the present
  // length, which the resize below treats as 0.
  const int room = s.limit - (static_cast<int>(s.text.size()) - (selEnd - selStart));
  bool cut = false;
  if (static_cast<int>(text.size()) > room) {
    text.resize(static_cast<std::size_t>(std::max(0, room)));
    cut = true;
  }
  // With nothing to insert or remove the text is not marked as modified, and the parent hears at
  // most EN_MAXTEXT.
  if (text.empty() && selStart == selEnd) {
    if (cut) SendCommandNotify(hwnd, EN_MAXTEXT);
    return false;
  }
  s.text.replace(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart), text);
  s.caret = s.anchor = selStart + static_cast<int>(text.size());
  Changed(hwnd, s);
  if (cut) SendCommandNotify(hwnd, EN_MAXTEXT);
  return true;
}

std::wstring Selected(const EditState& s) {
  const int a = std::min(s.caret, s.anchor);
  const int b = std::max(s.caret, s.anchor);
  return s.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
}

void Copy(const EditState& s) {
  // An empty selection leaves the clipboard text as it was.
  if (s.caret != s.anchor) EditClipboardText() = Selected(s);
}

void Cut(HWND hwnd, EditState& s) {
  if (ReadOnly(hwnd) || s.caret == s.anchor) return;
  Copy(s);
  ReplaceSelection(hwnd, s, std::wstring());
}

void Paste(HWND hwnd, EditState& s) {
  if (!ReadOnly(hwnd)) ReplaceSelection(hwnd, s, EditClipboardText());
}

void OnChar(HWND hwnd, EditState& s, wchar_t ch) {
  if (ReadOnly(hwnd)) return;
  if (ch == L'\b') {
    // Without a selection, Backspace selects the character before the caret and lets
    // ReplaceSelection remove it. A "\r\n" pair goes as one: in "ab\r\n" with the caret at 4, the
    // anchor becomes 2. At position 0 nothing is selected and nothing happens.
    if (s.caret == s.anchor && s.caret > 0) {
      int from = s.caret - 1;
      if (from > 0 && s.text[static_cast<std::size_t>(from)] == L'\n' && s.text[static_cast<std::size_t>(from - 1)] == L'\r') --from;
      s.anchor = from;
    }
    ReplaceSelection(hwnd, s, std::wstring());
    return;
  }
  if (ch == L'\r') {
    if (Multi(hwnd)) ReplaceSelection(hwnd, s, L"\r\n");
    return;
  }
  // Drops the remaining control characters, among them those that Ctrl with a letter produces;
  // OnKeyDown handles these shortcuts.
  if (ch < 0x20 || ch == 0x7F) return;
  ReplaceSelection(hwnd, s, std::wstring(1, ch));
}

void OnKeyDown(HWND hwnd, EditState& s, UINT vk) {
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const auto lines = Lines(s.text, Multi(hwnd));
  const int line = LineOf(lines, s.caret);
  const Line cur = lines[static_cast<std::size_t>(line)];
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key only collapses a selection to the end on its side. Otherwise a
      // step from a line's start goes to the end of the line before, so the caret does not stop
      // inside "\r\n"; VK_RIGHT mirrors this.
      if (!shift && s.caret != s.anchor) MoveCaret(hwnd, s, std::min(s.caret, s.anchor), false);
      else MoveCaret(hwnd, s, s.caret == cur.start && line > 0 ? lines[static_cast<std::size_t>(line - 1)].end : s.caret - 1, shift);
      break;
    case VK_RIGHT:
      if (!shift && s.caret != s.anchor) MoveCaret(hwnd, s, std::max(s.caret, s.anchor), false);
      else MoveCaret(hwnd, s, s.caret == cur.end && line + 1 < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(line + 1)].start : s.caret + 1, shift);
      break;
    case VK_HOME: MoveCaret(hwnd, s, control ? 0 : cur.start, shift); break;
    case VK_END: MoveCaret(hwnd, s, control ? static_cast<int>(s.text.size()) : cur.end, shift); break;
    case VK_UP:
    case VK_DOWN: {
      const int target = line + (vk == VK_UP ? -1 : 1);
      if (!Multi(hwnd) || target < 0 || target >= static_cast<int>(lines.size())) break;
      const Line to = lines[static_cast<std::size_t>(target)];
      // The column is counted in characters, not pixels, and cut to the target line: column 8 on a
      // line of 5 ends at 5. It is not remembered, so moving back keeps column 5.
      MoveCaret(hwnd, s, std::min(to.start + (s.caret - cur.start), to.end), shift);
      break;
    }
    case VK_DELETE:
      if (ReadOnly(hwnd)) break;
      // Shift+Delete is cut, and without a selection it removes nothing.
      if (shift) {
        Cut(hwnd, s);
        break;
      }
      // Mirrors Backspace: the next character, or a whole "\r\n" pair, is selected and then
      // removed. At the end of the text nothing is selected.
      if (s.caret == s.anchor && s.caret < static_cast<int>(s.text.size())) {
        int to = s.caret + 1;
        if (s.text[static_cast<std::size_t>(s.caret)] == L'\r' && to < static_cast<int>(s.text.size()) &&
            s.text[static_cast<std::size_t>(to)] == L'\n')
          ++to;
        s.anchor = to;
      }
      ReplaceSelection(hwnd, s, std::wstring());
      break;
    case VK_INSERT:
      if (control) Copy(s);
      else if (shift) Paste(hwnd, s);
      break;
    case 'A':
      if (control) {
        // The anchor is set first, then the caret moves to the end with extend, which keeps the
        // anchor at 0.
        s.anchor = 0;
        MoveCaret(hwnd, s, static_cast<int>(s.text.size()), true);
      }
      break;
    case 'C':
      if (control) Copy(s);
      break;
    case 'X':
      if (control) Cut(hwnd, s);
      break;
    case 'V':
      if (control) Paste(hwnd, s);
      break;
    default: break;
  }
}

// Scrolls the view only; the caret stays where it is, even out of view, until something moves it.
void OnScroll(HWND hwnd, EditState& s, int code, int position) {
  MeasureDC dc(hwnd, s.font);
  const int count = static_cast<int>(Lines(s.text, Multi(hwnd)).size());
  const int visible = VisibleLines(hwnd, s, dc);
  int first = s.firstLine;
  switch (code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= visible; break;
    case SB_PAGEDOWN: first += visible; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: first = position; break;
    case SB_TOP: first = 0; break;
    case SB_BOTTOM: first = count; break;
    default: return;
  }
  // The last page stays full: 20 lines with 6 visible allow at most 14, which is also where
  // SB_BOTTOM ends up after asking for 20.
  s.firstLine = std::clamp(first, 0, std::max(0, count - visible));
  UpdateScroll(hwnd, s, dc);
  InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The state has to exist before WM_CREATE, which fills in its text.
  if (msg == WM_NCCREATE) States()[hwnd] = std::make_unique<EditState>();
  auto it = States().find(hwnd);
  if (it == States().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  EditState& s = *it->second;
  // Means something only for the mouse messages, whose lParam holds a position.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName) s.text = cs->lpszName;
      const auto lineEnd = s.text.find_first_of(L"\r\n");
      if (!Multi(hwnd) && lineEnd != std::wstring::npos) s.text.resize(lineEnd);
      DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
      return 0;
    }
    case WM_NCDESTROY:
      // The erase frees the state, so s and it must not be used afterwards.
      States().erase(it);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SETTEXT:
      s.text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      // The old positions may lie beyond the new text, so caret, selection and scrolling go back
      // to the start. Text set this way counts as unmodified.
      s.caret = s.anchor = 0;
      s.scrollX = s.firstLine = 0;
      s.modified = false;
      DefWindowProcW(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommandNotify(hwnd, EN_CHANGE);
      return TRUE;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_SETFOCUS:
      s.focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommandNotify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      SendCommandNotify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_CHAR: OnChar(hwnd, s, static_cast<wchar_t>(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      MeasureDC dc(hwnd, s.font);
      // The bar is brought up to date before it is tested for the click. A press it uses neither
      // moves the caret nor starts a selection.
      UpdateScroll(hwnd, s, dc);
      if (s.scroll.OnButtonDown(hwnd, pt)) return 0;
      const bool shift = (static_cast<UINT>(wParam) & MK_SHIFT) != 0;
      MoveCaret(hwnd, s, PositionFromPoint(hwnd, s, pt), shift);
      s.selecting = true;
      // With the capture, mouse moves keep coming when the pointer leaves the field, so the
      // selection can go on beyond its edges.
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.scroll.Dragging()) s.scroll.OnMouseMove(hwnd, pt);
      else if (s.selecting) MoveCaret(hwnd, s, PositionFromPoint(hwnd, s, pt), true);
      return 0;
    case WM_LBUTTONUP:
      s.scroll.OnButtonUp(hwnd);
      if (s.selecting) {
        s.selecting = false;
        // The capture is released only if this window still holds it.
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: s.selecting = false; return 0;
    case WM_VSCROLL:
      OnScroll(hwnd, s, LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)));
      return 0;
    case WM_CUT: Cut(hwnd, s); return 0;
    case WM_COPY: Copy(s); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_CLEAR:
      if (!ReadOnly(hwnd)) ReplaceSelection(hwnd, s, std::wstring());
      return 0;
    case EM_GETSEL: {
      const int a = std::min(s.caret, s.anchor);
      const int b = std::max(s.caret, s.anchor);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
      // The packed result has 16 bits for each end, so 70000 comes back as 4464; the two pointers
      // receive the full values.
      return MAKELONG(static_cast<WORD>(a), static_cast<WORD>(b));
    }
    case EM_SETSEL: {
      const int size = static_cast<int>(s.text.size());
      int a = static_cast<int>(static_cast<LONG_PTR>(wParam));
      int b = static_cast<int>(lParam);
      // A negative start drops the selection at the caret, and a negative end means the end of the
      // text, so 0 and -1 select everything. The start becomes the anchor and the end the caret,
      // so 3 and 1 leave the caret at 1.
      if (a < 0) {
        a = b = s.caret;
      } else {
        a = std::min(a, size);
        b = b < 0 ? size : std::min(b, size);
      }
      s.anchor = a;
      MoveCaret(hwnd, s, b, true);
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, s, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
      return 0;
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    // Zero restores the default limit, and larger values are capped so that the cast to int fits.
    // Text already in the field is not shortened.
    case EM_LIMITTEXT: s.limit = wParam == 0 ? kDefaultLimit : static_cast<int>(std::min<WPARAM>(wParam, kDefaultLimit)); return 0;
    case EM_GETLIMITTEXT: return s.limit;
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(hwnd);
      // The style bit is the only record of read-only mode; ReadOnly reads it afresh on each call.
      SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Lines(s.text, Multi(hwnd)).size());
    case EM_GETFIRSTVISIBLELINE: return Multi(hwnd) ? s.firstLine : 0;
    case EM_LINESCROLL:
      // Goes through OnScroll as an absolute position, so the same clamp applies to a count of
      // lines that is too large or negative.
      if (Multi(hwnd)) OnScroll(hwnd, s, SB_THUMBPOSITION, s.firstLine + static_cast<int>(lParam));
      return TRUE;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// One text shared by all edit fields. It is returned by reference, so whatever is assigned to it
// is what the next paste inserts.
std::wstring& EditClipboardText() {
  static std::wstring text;
  return text;
}

bool RegisterEditClass() {
  WNDCLASSW wc;
  wc.style = CS_DBLCLKS;
  // All fields share this procedure, which finds each one's state by its window handle.
  wc.lpfnWndProc = &EditProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kEditClass;
  return RegisterClassOnce(wc);
}

}  // namespace plat
