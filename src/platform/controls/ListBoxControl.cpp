// The standard list box: rows with text, item data and heights, one current selection, the top
// row, keyboard and mouse selection, the vertical scroll bar and the wheel. Owner-drawn lists ask
// for row heights with WM_MEASUREITEM when a row is added and draw rows through WM_DRAWITEM;
// both are offered to the list's own object first (reflection), then to the parent.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlClass.h"
#include "platform/controls/ListBoxMessages.h"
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

constexpr int kDefaultRowHeight = 16;
constexpr int kWheelRows = 3;

// An added row gets either text or data from lParam, as HasStrings decides; LB_SETITEMDATA can set
// data on both kinds.
struct Row {
  std::wstring text;
  UINT_PTR data = 0;
  int height = kDefaultRowHeight;
};

// The state of one list window. The indexes top and caret stay at 0 in an empty list, while
// current uses -1 for no selection.
struct ListState {
  std::vector<Row> rows;
  int top = 0;
  int current = -1;
  int caret = 0;
  bool focused = false;
  HFONT font = nullptr;
  ScrollBar scroll;
};

// ListProc adds the entry on WM_NCCREATE and erases it on WM_NCDESTROY; outside that span StateOf
// gives null.
std::map<HWND, std::unique_ptr<ListState>>& States() {
  static std::map<HWND, std::unique_ptr<ListState>> states;
  return states;
}

ListState* StateOf(HWND hwnd) {
  auto it = States().find(hwnd);
  return it == States().end() ? nullptr : it->second.get();
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool OwnerDraw(HWND hwnd) { return (StyleOf(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// Decides how Insert reads lParam: as a string pointer, or as the item data of an owner-drawn list
// without LBS_HASSTRINGS.
bool HasStrings(HWND hwnd) { return !OwnerDraw(hwnd) || (StyleOf(hwnd) & LBS_HASSTRINGS) != 0; }
int Count(const ListState& s) { return static_cast<int>(s.rows.size()); }

RECT Client(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return rc;
}

int TotalHeight(const ListState& s) {
  int h = 0;
  for (const Row& r : s.rows) h += r.height;
  return h;
}

// The rows from the top that fit whole into the height, at least one.
int RowsFitting(const ListState& s, int from, int height) {
  // With rows of 16 and a height of 50, three rows fit and 2 pixels remain. A height of 10 fits
  // none but still gives 1, so paging can move.
  int n = 0;
  for (int i = from; i < Count(s) && height >= s.rows[static_cast<std::size_t>(i)].height; ++i, ++n)
    height -= s.rows[static_cast<std::size_t>(i)].height;
  return std::max(1, n);
}

// The highest top row that still fills the list.
int MaxTop(const ListState& s, int height) {
  // Walks up from the last row while whole rows fit: 10 rows of 16 in a height of 50 give top 7.
  // If even the last row is too tall, top is still Count and the final min brings it back to the
  // last index; an empty list gives 0.
  int top = Count(s);
  int used = 0;
  while (top > 0 && used + s.rows[static_cast<std::size_t>(top - 1)].height <= height) {
    used += s.rows[static_cast<std::size_t>(top - 1)].height;
    --top;
  }
  return std::min(top, std::max(0, Count(s) - 1));
}

// RowsWidth depends on the scroll bar state set here, so callers that need a current row width or
// scroll bar hit test run this first. When all rows fit, count and page are passed as 0; without
// WS_VSCROLL the bar gets an empty rectangle.
void UpdateScroll(HWND hwnd, ListState& s) {
  const RECT client = Client(hwnd);
  const int height = client.bottom - client.top;
  RECT strip{client.right - ScrollBar::kWidth, client.top, client.right, client.bottom};
  if (!(StyleOf(hwnd) & WS_VSCROLL)) strip = RECT{};
  const bool overflow = TotalHeight(s) > height;
  s.scroll.Set(overflow ? Count(s) : 0, overflow ? RowsFitting(s, s.top, height) : 0, s.top, strip);
}

int RowsWidth(HWND hwnd, const ListState& s) {
  const RECT client = Client(hwnd);
  return client.right - client.left - (s.scroll.Needed() ? ScrollBar::kWidth : 0);
}

// Coordinates are relative to the top row, so rows scrolled off above get a negative y: with top 3
// and rows of 16, row 1 starts at -32. A bad index returns false and leaves the output untouched.
bool ItemRect(HWND hwnd, const ListState& s, int index, RECT* out) {
  if (index < 0 || index >= Count(s)) return false;
  int y = 0;
  if (index >= s.top) {
    for (int i = s.top; i < index; ++i) y += s.rows[static_cast<std::size_t>(i)].height;
  } else {
    for (int i = index; i < s.top; ++i) y -= s.rows[static_cast<std::size_t>(i)].height;
  }
  *out = RECT{0, y, RowsWidth(hwnd, s), y + s.rows[static_cast<std::size_t>(index)].height};
  return true;
}

// Gives -1 above or below the client area and in the room under the last row; x is not tested.
// With rows of 16, y 15 hits the top row and y 16 the next one.
int ItemAt(HWND hwnd, const ListState& s, POINT pt) {
  const RECT client = Client(hwnd);
  if (pt.y < 0 || pt.y >= client.bottom) return -1;
  int y = 0;
  for (int i = s.top; i < Count(s); ++i) {
    y += s.rows[static_cast<std::size_t>(i)].height;
    if (pt.y < y) return i;
  }
  return -1;
}

void Measure(HWND hwnd, ListState& s, int index) {
  Row& row = s.rows[static_cast<std::size_t>(index)];
  if (!OwnerDraw(hwnd)) return;
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  mis.itemID = static_cast<UINT>(index);
  // Filled in beforehand so that a row keeps the default height when nobody answers the message.
  mis.itemHeight = kDefaultRowHeight;
  mis.itemWidth = static_cast<UINT>(RowsWidth(hwnd, s));
  mis.itemData = row.data;
  NotifyParent(hwnd, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  // Keeps the height in the range LB_SETITEMHEIGHT accepts, but by clamping instead of refusing: 0
  // becomes 1 and 300 becomes 255.
  row.height = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

void DrawRow(HWND hwnd, ListState& s, HDC hdc, int index, UINT action) {
  RECT rc;
  if (!ItemRect(hwnd, s, index, &rc)) return;
  const Row& row = s.rows[static_cast<std::size_t>(index)];
  const bool selected = index == s.current;
  if (OwnerDraw(hwnd)) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    // Selection and focus are separate flags: the current row stays selected when the list loses
    // the keyboard, while the focus flag needs both the caret row and a focused window.
    dis.itemState = (selected ? ODS_SELECTED : 0) | (s.focused && index == s.caret ? ODS_FOCUS : 0);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    dis.itemData = row.data;
    NotifyParent(hwnd, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  FillSolidRect(hdc, &rc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // A null font means WM_SETFONT has set none, so the stock GUI font is used. The previous font is
  // selected back before returning, as the device context belongs to the caller.
  const HGDIOBJ old = SelectObject(hdc, s.font ? static_cast<const void*>(s.font) : static_cast<const void*>(GetStockObject(DEFAULT_GUI_FONT)));
  RECT text = rc;
  text.left += 2;
  DrawTextW(hdc, row.text.c_str(), static_cast<int>(row.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(hdc, old);
  if (s.focused && index == s.caret) DrawFocusRect(hdc, &rc);
}

// Draws one row at once, without waiting for WM_PAINT, so a change of selection or focus needs no
// repaint of the whole list.
void RedrawRow(HWND hwnd, ListState& s, int index, UINT action) {
  if (!IsWindowVisible(hwnd)) return;
  const HDC hdc = GetDC(hwnd);
  DrawRow(hwnd, s, hdc, index, action);
  ReleaseDC(hwnd, hdc);
}

void Paint(HWND hwnd, ListState& s) {
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hwnd, &ps);
  // Must come before the rows are drawn, since their width leaves out the scroll bar when one is
  // needed.
  UpdateScroll(hwnd, s);
  const RECT client = Client(hwnd);
  int y = 0;
  for (int i = s.top; i < Count(s) && y < client.bottom; ++i) {
    DrawRow(hwnd, s, hdc, i, ODA_DRAWENTIRE);
    // The row's owner may have changed its height while drawing it.
    y += s.rows[static_cast<std::size_t>(i)].height;
  }
  // The room below the rows takes the brush the owner gives for the list's background, if any.
  const auto brush = reinterpret_cast<HBRUSH>(
      NotifyParent(hwnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  if (brush && y < client.bottom) {
    const RECT below{client.left, y, client.left + RowsWidth(hwnd, s), client.bottom};
    FillRect(hdc, &below, brush);
  }
  s.scroll.Draw(hdc);
  EndPaint(hwnd, &ps);
}

void SetTop(HWND hwnd, ListState& s, int top) {
  const RECT client = Client(hwnd);
  // The clamp lets callers pass targets beyond either end, such as a negative row from paging up
  // or Count for SB_BOTTOM.
  top = std::clamp(top, 0, MaxTop(s, client.bottom - client.top));
  if (top == s.top) return;
  s.top = top;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void EnsureVisible(HWND hwnd, ListState& s, int index) {
  if (index < 0) return;
  const RECT client = Client(hwnd);
  if (index < s.top) {
    SetTop(hwnd, s, index);
    return;
  }
  // Moves down one row at a time because heights can differ. With rows of 16, a height of 50 and
  // top 0, row 5 ends at 96, 80, 64, then 48, so top stops at 3. The loop ends because at MaxTop
  // all remaining rows fit, or top has reached the last row.
  while (s.top < index) {
    RECT rc;
    ItemRect(hwnd, s, index, &rc);
    if (rc.bottom <= client.bottom) break;
    SetTop(hwnd, s, s.top + 1);
  }
}

void Select(HWND hwnd, ListState& s, int index, bool notify) {
  index = std::clamp(index, -1, Count(s) - 1);
  const int old = s.current;
  // The caret follows even when the selection does not change; with no selection it rests on row
  // 0.
  s.caret = std::max(0, index);
  if (index == old) return;
  // Set before the redraws, because DrawRow compares each row with current: the old row must come
  // out plain and the new one highlighted.
  s.current = index;
  if (old >= 0) RedrawRow(hwnd, s, old, ODA_SELECT);
  if (index >= 0) RedrawRow(hwnd, s, index, ODA_SELECT);
  if (notify && (StyleOf(hwnd) & LBS_NOTIFY)) SendCommandNotify(hwnd, LBN_SELCHANGE);
}

LRESULT Insert(HWND hwnd, ListState& s, int index, LPARAM lParam) {
  // An index out of range appends; LB_ADDSTRING relies on this by passing -1.
  if (index < 0 || index > Count(s)) index = Count(s);
  Row row;
  if (HasStrings(hwnd)) {
    if (lParam) row.text = reinterpret_cast<const wchar_t*>(lParam);
  } else {
    row.data = static_cast<UINT_PTR>(lParam);
  }
  s.rows.insert(s.rows.begin() + index, row);
  // Keeps the selection on the same row: with row 2 selected, an insert at 2 makes it 3. No
  // selection stays -1, as index is at least 0 here.
  if (s.current >= index) ++s.current;
  // The row must already be in the list with its data set, since the measure message carries both
  // its index and its data.
  Measure(hwnd, s, index);
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

LRESULT Delete(HWND hwnd, ListState& s, int index) {
  if (index < 0 || index >= Count(s)) return LB_ERR;
  s.rows.erase(s.rows.begin() + index);
  // Deleting the selected row clears the selection without a notification; deleting one above it
  // shifts the index, so selection 4 becomes 3 after row 1 goes.
  if (s.current == index) s.current = -1;
  else if (s.current > index) --s.current;
  s.caret = std::clamp(s.caret, 0, std::max(0, Count(s) - 1));
  const RECT client = Client(hwnd);
  // With fewer rows the old top may lie past the highest one that fills the list.
  s.top = std::clamp(s.top, 0, MaxTop(s, client.bottom - client.top));
  InvalidateRect(hwnd, nullptr, TRUE);
  return Count(s);
}

void OnKey(HWND hwnd, ListState& s, UINT vk) {
  if (s.rows.empty()) return;
  const RECT client = Client(hwnd);
  const int page = RowsFitting(s, s.top, client.bottom - client.top);
  // Without a selection, movement starts from the caret; the down key is the exception and selects
  // row 0.
  const int from = s.current < 0 ? s.caret : s.current;
  int target = from;
  switch (vk) {
    case VK_UP: target = from - 1; break;
    case VK_DOWN: target = s.current < 0 ? 0 : from + 1; break;
    // Paging keeps one row of the old page in view: a page of 3 moves by 2. A page of 1 still
    // moves by 1.
    case VK_PRIOR: target = from - std::max(1, page - 1); break;
    case VK_NEXT: target = from + std::max(1, page - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = Count(s) - 1; break;
    default: return;
  }
  target = std::clamp(target, 0, Count(s) - 1);
  Select(hwnd, s, target, true);
  EnsureVisible(hwnd, s, target);
}

void OnScroll(HWND hwnd, ListState& s, int code, int position) {
  const RECT client = Client(hwnd);
  const int page = RowsFitting(s, s.top, client.bottom - client.top);
  switch (code) {
    case SB_LINEUP: SetTop(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, s, s.top - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, s, s.top + page); break;
    case SB_THUMBTRACK:
    // The thumb position is taken directly as the index of the new top row, not as pixels.
    case SB_THUMBPOSITION: SetTop(hwnd, s, position); break;
    case SB_TOP: SetTop(hwnd, s, 0); break;
    case SB_BOTTOM: SetTop(hwnd, s, Count(s)); break;
    default: break;
  }
  UpdateScroll(hwnd, s);
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The state must exist before the lookup below, so that the creation message and those after it
  // find it.
  if (msg == WM_NCCREATE) States()[hwnd] = std::make_unique<ListState>();
  ListState* state = StateOf(hwnd);
  if (!state) return DefWindowProcW(hwnd, msg, wParam, lParam);
  ListState& s = *state;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Brings a WPARAM made from -1 back to a negative int, which LB_SETCURSEL uses to clear the
  // selection and the range checks refuse.
  const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
  switch (msg) {
    case WM_NCDESTROY:
      // This destroys the object s refers to, so nothing after it may use s.
      States().erase(hwnd);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_SETFOCUS:
      s.focused = true;
      if (!s.rows.empty()) RedrawRow(hwnd, s, s.caret, ODA_FOCUS);
      if (StyleOf(hwnd) & LBS_NOTIFY) SendCommandNotify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      if (!s.rows.empty()) RedrawRow(hwnd, s, s.caret, ODA_FOCUS);
      if (StyleOf(hwnd) & LBS_NOTIFY) SendCommandNotify(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: {
      // Taking the focus first lets WM_SETFOCUS set the focused flag before Select draws the
      // clicked row.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      UpdateScroll(hwnd, s);
      // A press the scroll bar takes must not also select the row at that height, as ItemAt
      // ignores x.
      if (s.scroll.OnButtonDown(hwnd, pt)) return 0;
      const int at = ItemAt(hwnd, s, pt);
      if (at >= 0) Select(hwnd, s, at, true);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const int at = ItemAt(hwnd, s, pt);
      if (at >= 0 && (StyleOf(hwnd) & LBS_NOTIFY)) SendCommandNotify(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE: s.scroll.OnMouseMove(hwnd, pt); return 0;
    case WM_LBUTTONUP: s.scroll.OnButtonUp(hwnd); return 0;
    case WM_MOUSEWHEEL: {
      // The high word is signed, and forward turns are positive: a delta of 120 is one notch and
      // moves the top up 3 rows, -240 moves it down 6. A delta smaller than one notch rounds to 0.
      const int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / WHEEL_DELTA;
      SetTop(hwnd, s, s.top - notches * kWheelRows);
      return 0;
    }
    case WM_VSCROLL:
      OnScroll(hwnd, s, LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)));
      return 0;
    case WM_KEYDOWN: OnKey(hwnd, s, static_cast<UINT>(wParam)); return 0;
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lParam);
    case LB_INSERTSTRING: return Insert(hwnd, s, index, lParam);
    case LB_DELETESTRING: return Delete(hwnd, s, index);
    case LB_RESETCONTENT:
      s.rows.clear();
      s.top = 0;
      s.current = -1;
      s.caret = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return Count(s);
    case LB_GETCURSEL: return s.current;
    case LB_SETCURSEL:
      if (index >= Count(s)) return LB_ERR;
      // A selection set by message sends no LBN_SELCHANGE, unlike one made by key or mouse.
      Select(hwnd, s, index, false);
      EnsureVisible(hwnd, s, index);
      // Clearing with -1 also returns LB_ERR, so that result alone does not mean failure.
      return index < 0 ? LB_ERR : index;
    case LB_GETTOPINDEX: return s.top;
    case LB_SETTOPINDEX:
      // The max lets index 0 through on an empty list.
      if (index < 0 || index >= std::max(1, Count(s))) return LB_ERR;
      SetTop(hwnd, s, index);
      return 0;
    case LB_GETTEXTLEN:
      if (index < 0 || index >= Count(s)) return LB_ERR;
      return static_cast<LRESULT>(s.rows[static_cast<std::size_t>(index)].text.size());
    case LB_GETTEXT: {
      if (index < 0 || index >= Count(s) || !lParam) return LB_ERR;
      const std::wstring& text = s.rows[static_cast<std::size_t>(index)].text;
      // No size is passed in, so the caller's buffer must hold the LB_GETTEXTLEN count plus the
      // terminator.
      std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
      reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETITEMDATA:
      // Stored data of -1 gives the same result as a bad index.
      if (index < 0 || index >= Count(s)) return LB_ERR;
      return static_cast<LRESULT>(s.rows[static_cast<std::size_t>(index)].data);
    case LB_SETITEMDATA:
      if (index < 0 || index >= Count(s)) return LB_ERR;
      s.rows[static_cast<std::size_t>(index)].data = static_cast<UINT_PTR>(lParam);
      return 0;
    case LB_GETITEMHEIGHT:
      // An empty list answers with the default height for whatever index is asked.
      if (s.rows.empty()) return kDefaultRowHeight;
      if (index < 0 || index >= Count(s)) return LB_ERR;
      return s.rows[static_cast<std::size_t>(index)].height;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(static_cast<DWORD_PTR>(lParam));
      if (height <= 0 || height > 255 || index < 0 || index >= Count(s)) return LB_ERR;
      s.rows[static_cast<std::size_t>(index)].height = height;
      // Nothing is invalidated, so a height set while a row is being drawn does not start another
      // paint; Paint picks it up for the next row's position.
      return 0;
    }
    case LB_GETITEMRECT: {
      RECT* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return LB_ERR;
      UpdateScroll(hwnd, s);
      return ItemRect(hwnd, s, index, out) ? 1 : LB_ERR;
    }
    case LB_ITEMFROMPOINT: {
      const int at = ItemAt(hwnd, s, pt);
      // A high word of 1 marks a point that hit no row, with the last row in the low word: for 5
      // rows the result is 0x10004. A hit returns the plain index.
      return at < 0 ? MAKELONG(static_cast<WORD>(std::max(0, Count(s) - 1)), 1) : at;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

bool RegisterListBoxClass() {
  WNDCLASSW wc;
  // Without this style the window gets no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be sent.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &ListProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kListBoxClass;
  return RegisterClassOnce(wc);
}

}  // namespace plat
