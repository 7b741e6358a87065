// The standard combo box as a drop-down list: entries with text and item data (sorted on
// insertion with CBS_SORT, case-insensitively), one selection shown in the closed field, the
// arrow keys and the wheel moving it with CBN_SELCHANGE to the parent. The dropped list is a
// topmost popup window holding a list box control, made when the list opens and destroyed when
// it closes.
#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ControlClass.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/controls/OwnerDraw.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

struct Entry {
  std::wstring text;
  UINT_PTR data = 0;
};

// The state of one combo box window, made at WM_NCCREATE and erased at WM_NCDESTROY. A non-null
// popup means the list is open; current is -1 while nothing is selected.
struct ComboState {
  std::vector<Entry> entries;
  int current = -1;
  HFONT font = nullptr;
  int fieldHeight = 0;
  int droppedHeight = 0;  // field and list together
  HWND popup = nullptr;
  HWND list = nullptr;
};

constexpr const wchar_t* kDropClass = L"ComboLBox";
constexpr UINT kVkF4 = 0x73;
// Posted by the popup to its combo box when an entry was clicked: the list closes once the list
// box is done with the click.
constexpr UINT kTakeDropped = WM_USER + 0x7F0;
constexpr int kListId = 1000;
// The list's height before any is given: this many rows of the field's height.
constexpr int kDefaultRows = 6;

// Keyed by window handle, as one window procedure serves each combo box. A state sits behind a
// pointer, so a reference to it stays valid while other combo boxes come and go.
std::map<HWND, std::unique_ptr<ComboState>>& States() {
  static std::map<HWND, std::unique_ptr<ComboState>> states;
  return states;
}

int Count(const ComboState& s) { return static_cast<int>(s.entries.size()); }

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// Serves CB_ADDSTRING (add true) and CB_INSERTSTRING, and returns the index used. Adding honours
// CBS_SORT; inserting takes the place it is told, where a negative index means the end and one
// past the end is CB_ERR. A null text gives an empty entry.
LRESULT Insert(HWND hwnd, ComboState& s, int index, LPARAM lParam, bool add) {
  Entry entry;
  if (lParam) entry.text = reinterpret_cast<const wchar_t*>(lParam);
  if (add && (GetWindowLongPtrW(hwnd, GWL_STYLE) & CBS_SORT)) {
    const std::wstring key = Lower(entry.text);
    // Steps past equal keys, so duplicates keep their order of arrival: "banana" added to "Apple",
    // "Banana", "cherry" goes to index 2.
    index = 0;
    while (index < Count(s) && Lower(s.entries[static_cast<std::size_t>(index)].text) <= key) ++index;
  } else if (index < 0 || index > Count(s)) {
    if (!add && index > Count(s)) return CB_ERR;
    index = Count(s);
  }
  s.entries.insert(s.entries.begin() + index, std::move(entry));
  // Keeps the same entry selected when the new one lands at or before it: with current 2, an
  // insertion at 1 makes it 3.
  if (s.current >= index) ++s.current;
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// current is set before CBN_SELCHANGE goes out, so a handler that sends CB_GETCURSEL reads the new
// index. Choosing the entry already selected does nothing and sends no notification.
void Select(HWND hwnd, ComboState& s, int index, bool notify) {
  if (index == s.current) return;
  s.current = index;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (notify) SendCommandNotify(hwnd, CBN_SELCHANGE);
}

bool RegisterDropClass();

// With take, the highlighted row becomes the selection; its number serves as an entry index
// because OpenList fills the list in entry order. With no list open this returns at once, so
// callers need not check. CBN_SELCHANGE, if the selection changed, precedes CBN_CLOSEUP.
void CloseList(HWND hwnd, ComboState& s, bool take) {
  if (!s.popup) return;
  const int chosen = take ? static_cast<int>(SendMessageW(s.list, LB_GETCURSEL, 0, 0)) : -1;
  const HWND popup = s.popup;
  const bool listFocused = GetFocus() == s.list || GetFocus() == popup;
  // Cleared before the destruction: DestroyWindow can move the focus, and a WM_KILLFOCUS arriving
  // then must find the list already closed. The choice and the focus are read above because the
  // list box is gone afterwards.
  s.popup = nullptr;
  s.list = nullptr;
  DestroyWindow(popup);
  if (listFocused) SetFocus(hwnd);
  if (chosen >= 0 && chosen < Count(s)) Select(hwnd, s, chosen, true);
  SendCommandNotify(hwnd, CBN_CLOSEUP);
}

// CBN_DROPDOWN goes out before the rows are copied, so a parent can still fill the combo box in
// its handler and have those entries in the list.
void OpenList(HWND hwnd, ComboState& s) {
  if (s.popup || !RegisterDropClass() || !RegisterListBoxClass()) return;
  SendCommandNotify(hwnd, CBN_DROPDOWN);
  RECT rc;
  GetWindowRect(hwnd, &rc);
  // The list gets what the total height leaves below the field, but at least one field height:
  // with a field of 24, a total of 200 gives 176 and a total of 30 gives 24. A total no larger
  // than the field gives six rows, 144.
  const int height = std::max(s.fieldHeight, s.droppedHeight > s.fieldHeight ? s.droppedHeight - s.fieldHeight
                                                                               : kDefaultRows * s.fieldHeight);
  s.popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kDropClass, L"", WS_POPUP | WS_BORDER, rc.left,
                            rc.bottom, rc.right - rc.left, height, GetAncestorTopLevel(hwnd), nullptr, nullptr, nullptr);
  if (!s.popup) return;
  SetWindowLongPtrW(s.popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hwnd));
  RECT client;
  GetClientRect(s.popup, &client);
  s.list = CreateWindowExW(0, kListBoxClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0,
                           client.right, client.bottom, s.popup, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                           nullptr, nullptr);
  if (s.font) SendMessageW(s.list, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), 0);
  for (const Entry& entry : s.entries) SendMessageW(s.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
  SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(s.current), 0);
  // Shown without activation, so the combo box keeps the focus and its WM_KEYDOWN steers the list.
  ShowWindow(s.popup, SW_SHOWNA);
  UpdateWindow(s.popup);
}

// The popup: a click on an entry of its list takes that entry.
LRESULT DropProc(HWND popup, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == kListId &&
      HIWORD(static_cast<DWORD>(wParam)) == LBN_SELCHANGE) {
    const HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrW(popup, GWLP_USERDATA));
    // The popup's own handle goes along, so ComboProc can ignore the message if that list has
    // closed in the meantime.
    PostMessageW(combo, kTakeDropped, 0, reinterpret_cast<LPARAM>(popup));
    return 0;
  }
  return DefWindowProcW(popup, msg, wParam, lParam);
}

bool RegisterDropClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &DropProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kDropClass;
  return RegisterClassOnce(wc);
}

// Fills the whole client area, which is why WM_ERASEBKGND answers 1 without erasing. The text
// stops where the square arrow box begins: in a client area of 120 by 24 the text runs from 3 to
// 96 and the box from 96 to 120.
void Paint(HWND hwnd, const ComboState& s) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
  if (s.font) SelectObject(hdc, s.font);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  if (s.current >= 0 && s.current < Count(s)) {
    const std::wstring& text = s.entries[static_cast<std::size_t>(s.current)].text;
    RECT field{rc.left + 3, rc.top, rc.right - rc.bottom, rc.bottom};
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &field, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  }
  // The arrow box at the right end.
  RECT arrow{rc.right - (rc.bottom - rc.top), rc.top, rc.right, rc.bottom};
  FillRect(hdc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
  const wchar_t down = L'\u25BE';
  DrawTextW(hdc, &down, 1, &arrow, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  EndPaint(hwnd, &ps);
}

LRESULT ComboProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& states = States();
  // The state must exist before the lookup below; messages that come earlier than WM_NCCREATE find
  // none and get the default handling. WM_NCCREATE itself still ends in DefWindowProcW, whose
  // answer lets the creation go on.
  if (msg == WM_NCCREATE) {
    auto state = std::make_unique<ComboState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (cs) state->fieldHeight = state->droppedHeight = cs->cy;
    states[hwnd] = std::move(state);
  }
  auto it = states.find(hwnd);
  if (it == states.end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
  ComboState& s = *it->second;
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_NCDESTROY:
      // The popup is not a child of the combo box, so it is destroyed here explicitly. s is
      // invalid once the state is erased.
      if (s.popup) DestroyWindow(s.popup);
      states.erase(it);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: s.font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // A requested height is taken as the dropped height while the window keeps the field's:
      // asking for 200 on a field of 24 stores 200 and puts 24 in cy.
      if (pos && !(pos->flags & SWP_NOSIZE)) {
        s.droppedHeight = pos->cy;
        pos->cy = s.fieldHeight;
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      if (s.popup) CloseList(hwnd, s, false);
      else OpenList(hwnd, s);
      return 0;
    case WM_KILLFOCUS:
      // wParam is the window gaining the focus; a move into the popup or its list box leaves the
      // list open.
      if (wParam && !IsChild(s.popup, reinterpret_cast<HWND>(wParam)) && reinterpret_cast<HWND>(wParam) != s.popup)
        CloseList(hwnd, s, false);
      return 0;
    case kTakeDropped:
      if (s.popup && reinterpret_cast<HWND>(lParam) == s.popup) CloseList(hwnd, s, true);
      return 0;
    case CB_SHOWDROPDOWN:
      if (wParam) OpenList(hwnd, s);
      else CloseList(hwnd, s, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.popup ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (!rc) return CB_ERR;
      GetWindowRect(hwnd, rc);
      rc->bottom = rc->top + std::max(s.droppedHeight, s.fieldHeight);
      return TRUE;
    }
    case WM_KEYDOWN: {
      if (s.popup) {
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
          CloseList(hwnd, s, wParam == VK_RETURN);
          return 0;
        }
        // Here the arrows move just the highlight in the list box; current changes when Enter
        // takes the row, so Escape has nothing to undo.
        const int at = static_cast<int>(SendMessageW(s.list, LB_GETCURSEL, 0, 0));
        int next = at;
        if (wParam == VK_DOWN) next = std::min(Count(s) - 1, at + 1);
        if (wParam == VK_UP) next = std::max(0, at - 1);
        SendMessageW(s.list, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
        return 0;
      }
      if (wParam == kVkF4 || (wParam == VK_DOWN && (GetKeyState(VK_MENU) & 0x8000))) {
        OpenList(hwnd, s);
        return 0;
      }
      if (s.entries.empty()) return 0;
      int next = s.current;
      // The ends clamp and do not wrap. From no selection (-1), Down and Up both give 0; unrelated
      // keys leave next unchanged, so Select returns without notifying.
      if (wParam == VK_DOWN || wParam == VK_RIGHT) next = std::min(Count(s) - 1, s.current + 1);
      if (wParam == VK_UP || wParam == VK_LEFT) next = std::max(0, s.current - 1);
      if (wParam == VK_HOME) next = 0;
      if (wParam == VK_END) next = Count(s) - 1;
      Select(hwnd, s, next, true);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      if (s.entries.empty()) return 0;
      // The signed high word is positive when the wheel turns away from the user, hence the
      // subtraction: 240 is 2 notches and moves entry 5 to 3. The empty case has to leave earlier,
      // because std::clamp needs an upper bound of at least 0.
      const int notches = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))) / WHEEL_DELTA;
      Select(hwnd, s, std::clamp(s.current - notches, 0, Count(s) - 1), true);
      return 0;
    }
    case CB_ADDSTRING: return Insert(hwnd, s, -1, lParam, true);
    case CB_INSERTSTRING: return Insert(hwnd, s, index, lParam, false);
    case CB_DELETESTRING:
      if (index < 0 || index >= Count(s)) return CB_ERR;
      s.entries.erase(s.entries.begin() + index);
      if (s.current == index) s.current = -1;
      else if (s.current > index) --s.current;
      InvalidateRect(hwnd, nullptr, TRUE);
      return Count(s);
    case CB_RESETCONTENT:
      s.entries.clear();
      s.current = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case CB_INITSTORAGE:
      s.entries.reserve(static_cast<std::size_t>(std::max(0, index)));
      return static_cast<LRESULT>(s.entries.capacity());
    case CB_GETCOUNT: return Count(s);
    case CB_GETCURSEL: return s.current;
    case CB_SETCURSEL:
      if (index < 0 || index >= Count(s)) {
        // An invalid index, -1 included, clears the selection and still answers CB_ERR. A
        // selection set by this message sends no CBN_SELCHANGE.
        Select(hwnd, s, -1, false);
        return CB_ERR;
      }
      Select(hwnd, s, index, false);
      return index;
    case CB_GETLBTEXTLEN:
      if (index < 0 || index >= Count(s)) return CB_ERR;
      return static_cast<LRESULT>(s.entries[static_cast<std::size_t>(index)].text.size());
    case CB_GETLBTEXT: {
      if (index < 0 || index >= Count(s) || !lParam) return CB_ERR;
      const std::wstring& text = s.entries[static_cast<std::size_t>(index)].text;
      // The buffer must hold CB_GETLBTEXTLEN's answer plus one for the terminator, as GetLBText
      // allocates.
      std::copy(text.begin(), text.end(), reinterpret_cast<wchar_t*>(lParam));
      reinterpret_cast<wchar_t*>(lParam)[text.size()] = L'\0';
      return static_cast<LRESULT>(text.size());
    }
    case CB_GETITEMDATA:
      if (index < 0 || index >= Count(s)) return CB_ERR;
      return static_cast<LRESULT>(s.entries[static_cast<std::size_t>(index)].data);
    case CB_SETITEMDATA:
      if (index < 0 || index >= Count(s)) return CB_ERR;
      s.entries[static_cast<std::size_t>(index)].data = static_cast<UINT_PTR>(lParam);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// May be called before each creation, as CComboBox::Create does; an existing class counts as
// success.
bool RegisterComboBoxClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &ComboProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = kComboBoxClass;
  return RegisterClassOnce(wc);
}

}  // namespace plat
