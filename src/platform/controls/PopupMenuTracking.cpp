// Menu handles and the tracking of a popup menu. The menu window captures the mouse while it is
// shown: moves highlight the item under the pointer, a release over an enabled item chooses it, a
// press outside closes the menu; the keyboard moves the highlight (Up, Down), chooses (Return)
// and closes (Escape). The choice is posted as WM_COMMAND after the window is gone.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlClass.h"
#include "platform/controls/PopupMenu.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"

namespace plat {

namespace {

constexpr int kTextPadding = 10;
constexpr int kTextHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kFrame = 1;

// The rect holds only the item's size after MeasureAll; TrackPopupMenu then gives it its place in
// the menu window. Owner-drawn items use data and leave text empty.
struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  UINT_PTR data = 0;
  std::wstring text;
  RECT rect;
};

// The object is a borrowed pointer that takes measuring and drawing ahead of the owner window.
// Erasing the menu's entry drops the binding with it.
struct MenuData {
  std::vector<MenuItem> items;
  CMenu* object = nullptr;
};

// State of one TrackPopupMenu call, living on its stack and reached by MenuProc through Current.
// hot and chosen are indexes into the menu's items, -1 for none; setting done ends the modal loop.
struct Tracking {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  UINT flags = 0;
  int hot = -1;
  int chosen = -1;
  bool done = false;
};

std::map<HMENU, MenuData>& Menus() {
  static std::map<HMENU, MenuData> menus;
  return menus;
}

Tracking*& Current() {
  static Tracking* current = nullptr;
  return current;
}

// The pointer survives the adding of other menus, because map nodes do not move, but it dies with
// this menu's own entry.
MenuData* Find(HMENU menu) {
  auto it = Menus().find(menu);
  return it == Menus().end() ? nullptr : &it->second;
}

// Decides what Choose accepts and where MoveHot may stop. The pointer can still make an
// unselectable item hot.
bool Selectable(const MenuItem& item) {
  return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP));
}

// Leaves each item's size in its rect, placed at 0,0. A text of 50 by 14 becomes 70 wide (10 of
// padding on both sides) and 18 high, since 14 + 2 is below the minimum; a text 20 high gives 22.
void MeasureAll(MenuData& data, HWND owner, HDC hdc) {
  for (std::size_t i = 0; i < data.items.size(); ++i) {
    MenuItem& item = data.items[i];
    SIZE size{0, 0};
    if (item.flags & MF_OWNERDRAW) {
      MEASUREITEMSTRUCT mis;
      mis.CtlType = ODT_MENU;
      mis.itemID = static_cast<UINT>(item.id);
      mis.itemData = item.data;
      // SendMessageW returns only after the owner has handled the message, so the sizes can be
      // read from the local struct right after it.
      if (data.object) data.object->MeasureItem(&mis);
      else if (owner) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      size = SIZE{static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)};
    } else if (item.flags & MF_SEPARATOR) {
      size = SIZE{0, kSeparatorHeight};
    } else {
      GetTextExtentPoint32W(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &size);
      size.cx += 2 * kTextPadding;
      size.cy = std::max<LONG>(size.cy + 2, kTextHeight);
    }
    item.rect = RECT{0, 0, size.cx, size.cy};
  }
}

// Draws one item into a context whose font the caller has already selected. The action reaches
// owner-drawn items only; the others are painted whole each time.
void DrawMenuItem(Tracking& t, HDC hdc, int index, UINT action) {
  MenuData* data = Find(t.menu);
  if (!data || index < 0 || index >= static_cast<int>(data->items.size())) return;
  const MenuItem& item = data->items[static_cast<std::size_t>(index)];
  const bool hot = index == t.hot;
  if (item.flags & MF_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = static_cast<UINT>(item.id);
    dis.itemAction = action;
    dis.itemState = hot ? ODS_SELECTED : 0;
    // For menus this field carries the menu handle instead of a window.
    dis.hwndItem = reinterpret_cast<HWND>(t.menu);
    dis.hDC = hdc;
    dis.rcItem = item.rect;
    dis.itemData = item.data;
    if (data->object) data->object->DrawItem(&dis);
    else if (t.owner) SendMessageW(t.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  FillSolidRect(hdc, &item.rect, GetSysColor(hot && Selectable(item) ? COLOR_HIGHLIGHT : COLOR_MENU));
  if (item.flags & MF_SEPARATOR) {
    const int y = (item.rect.top + item.rect.bottom) / 2;
    const RECT line{item.rect.left + 2, y, item.rect.right - 2, y + 1};
    FillSolidRect(hdc, &line, GetSysColor(COLOR_GRAYTEXT));
    return;
  }
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor((item.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                : hot                                    ? COLOR_HIGHLIGHTTEXT
                                                                         : COLOR_MENUTEXT));
  RECT text = item.rect;
  text.left += kTextPadding;
  DrawTextW(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
}

// Paints a single item at once, outside WM_PAINT, so moving the highlight does not repaint the
// whole menu.
void RedrawItem(Tracking& t, int index, UINT action) {
  const HDC hdc = GetDC(t.window);
  const HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  DrawMenuItem(t, hdc, index, action);
  SelectObject(hdc, old);
  ReleaseDC(t.window, hdc);
}

void SetHot(Tracking& t, int index) {
  if (index == t.hot) return;
  const int old = t.hot;
  // The new index must be stored before the redraws, because DrawMenuItem compares against it: the
  // old item then comes out plain and the new one highlighted.
  t.hot = index;
  if (old >= 0) RedrawItem(t, old, ODA_SELECT);
  if (index >= 0) RedrawItem(t, index, ODA_SELECT);
}

// Right and bottom edges are exclusive, so a point on the border of two stacked items belongs to
// the lower one. The frame around the items gives -1.
int ItemAt(Tracking& t, POINT client) {
  MenuData* data = Find(t.menu);
  if (!data) return -1;
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const RECT& rc = data->items[i].rect;
    if (client.x >= rc.left && client.x < rc.right && client.y >= rc.top && client.y < rc.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

// Only records the choice and ends the loop; TrackPopupMenu reports it after the window is gone.
// Takes -1 from ItemAt or from an unset highlight and ignores it.
void Choose(Tracking& t, int index) {
  MenuData* data = Find(t.menu);
  if (!data || index < 0 || !Selectable(data->items[static_cast<std::size_t>(index)])) return;
  t.chosen = index;
  t.done = true;
}

// Steps to the next selectable item, wrapping at the ends: with 4 items, Up from index 0 gives (0
// - 1 + 4) % 4 = 3. Without a highlight, Down starts at the first item and Up at the last. At most
// n tries are made, so a menu with nothing selectable keeps its highlight.
void MoveHot(Tracking& t, int step) {
  MenuData* data = Find(t.menu);
  if (!data || data->items.empty()) return;
  const int n = static_cast<int>(data->items.size());
  int index = t.hot;
  for (int tries = 0; tries < n; ++tries) {
    index = index < 0 ? (step > 0 ? 0 : n - 1) : (index + step + n) % n;
    if (Selectable(data->items[static_cast<std::size_t>(index)])) {
      SetHot(t, index);
      return;
    }
  }
}

LRESULT MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Tracking* t = Current();
  // While CreateWindowExW runs, the window is not yet stored in the tracking state, and during
  // teardown Current is null, so messages of both phases get the default handling.
  if (!t || t->window != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // The coordinates are signed: with the mouse captured, a point left of or above the menu arrives
  // as negative. Only the mouse cases use them.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client;
  GetClientRect(hwnd, &client);
  const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < client.right && pt.y < client.bottom;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC hdc = BeginPaint(hwnd, &ps);
      FillSolidRect(hdc, &client, GetSysColor(COLOR_MENU));
      FrameRect(hdc, &client, static_cast<HBRUSH>(static_cast<void*>(GetStockObject(BLACK_BRUSH))));
      const HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
      if (MenuData* data = Find(t->menu))
        for (std::size_t i = 0; i < data->items.size(); ++i) DrawMenuItem(*t, hdc, static_cast<int>(i), ODA_DRAWENTIRE);
      SelectObject(hdc, old);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
      // A pointer that leaves the menu keeps the last highlight, so Return can still choose that
      // item.
      if (inside) SetHot(*t, ItemAt(*t, pt));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A press inside does nothing by itself; the release makes the choice.
      if (!inside) t->done = true;
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (msg == WM_RBUTTONUP && !(t->flags & TPM_RIGHTBUTTON)) return 0;
      if (inside) Choose(*t, ItemAt(*t, pt));
      return 0;
    case WM_CAPTURECHANGED:
      // Without the capture, presses outside would no longer reach this window, so losing it
      // closes the menu.
      if (reinterpret_cast<HWND>(lParam) != hwnd) t->done = true;
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

bool RegisterMenuClass() {
  WNDCLASSW wc;
  wc.lpfnWndProc = &MenuProc;
  wc.lpszClassName = kPopupMenuClass;
  return RegisterClassOnce(wc);
}

// Handles are counter values, not addresses. The counter is raised before use, so the first handle
// is 0x1001, and a destroyed menu's value is not handed out again.
std::uintptr_t& NextHandle() {
  static std::uintptr_t next = 0x1000;
  return next;
}

}  // namespace

HMENU CreatePopupMenu() {
  const HMENU menu = reinterpret_cast<HMENU>(++NextHandle());
  // Indexing the map creates the empty entry that makes the handle known to Find.
  Menus()[menu];
  return menu;
}

// Destroying a menu while it is tracked also ends its loop, whose stop condition asks IsMenu.
BOOL DestroyMenu(HMENU menu) { return Menus().erase(menu) ? TRUE : FALSE; }
BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, const wchar_t* item) {
  MenuData* data = Find(menu);
  if (!data) return FALSE;
  MenuItem entry;
  entry.flags = flags;
  entry.id = id;
  // For owner-drawn items the pointer itself is kept as an opaque value and never read as text, so
  // what it points to must outlive its use by the drawing code. Ordinary text is copied.
  if (flags & MF_OWNERDRAW) entry.data = reinterpret_cast<UINT_PTR>(item);
  else if (item && !(flags & MF_SEPARATOR)) entry.text = item;
  data->items.push_back(entry);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  const MenuData* data = Find(menu);
  return data ? static_cast<int>(data->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  const MenuData* data = Find(menu);
  if (!data || position < 0 || position >= static_cast<int>(data->items.size())) return static_cast<UINT>(-1);
  return static_cast<UINT>(data->items[static_cast<std::size_t>(position)].id);
}

void BindMenuObject(HMENU menu, CMenu* object) {
  if (MenuData* data = Find(menu)) data->object = object;
}

HWND GetTrackedMenuWindow() { return Current() ? Current()->window : nullptr; }

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  MenuData* data = Find(menu);
  // Only one menu can be tracked at a time: a call made from inside another menu's loop returns
  // FALSE at once.
  if (!data || data->items.empty() || Current() || !RegisterMenuClass()) return FALSE;
  Tracking t;
  t.menu = menu;
  t.owner = owner;
  t.flags = flags;

  const HDC screen = GetDC(nullptr);
  // Measuring uses the same font as painting, otherwise the texts would not fit their rects.
  const HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  MeasureAll(*data, owner, screen);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  int width = 0;
  int top = kFrame;
  // The widest item sets the width of all, then the items are stacked inside the frame. Sizes 70
  // by 18 and 0 by 8 become {1,1,71,19} and {1,19,71,27}, in a window of 72 by 28.
  for (MenuItem& item : data->items) width = std::max(width, static_cast<int>(item.rect.right));
  for (MenuItem& item : data->items) {
    const int height = item.rect.bottom;
    item.rect = RECT{kFrame, top, kFrame + width, top + height};
    top += height;
  }
  const int w = width + 2 * kFrame;
  const int h = top + kFrame;
  if (flags & TPM_RIGHTALIGN) x -= w;
  else if (flags & TPM_CENTERALIGN) x -= w / 2;
  const SIZE screenSize = GetScreenSize();
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
  // menu larger than the screen starts at 0. On a screen 1920 wide, a menu of 72 begins at 1848 at
  // most.
  x = std::clamp(x, 0, std::max(0, static_cast<int>(screenSize.cx) - w));
  y = std::clamp(y, 0, std::max(0, static_cast<int>(screenSize.cy) - h));

  Current() = &t;
  t.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupMenuClass, L"", WS_POPUP, x, y, w, h, owner,
                             nullptr, nullptr, nullptr);
  if (!t.window) {
    Current() = nullptr;
    return FALSE;
  }
  ShowWindow(t.window, SW_SHOWNA);
  UpdateWindow(t.window);
  SetCapture(t.window);
  RunModalLoop([&t] { return t.done || !IsWindow(t.window) || !IsMenu(t.menu); },
               [&t](MSG& msg) {
                 // The window is shown without being activated, so key presses are picked out of
                 // the loop's messages instead of arriving in MenuProc. Each key-down answers
                 // true, including keys with no case here.
                 if (msg.message != WM_KEYDOWN) return false;
                 switch (msg.wParam) {
                   case VK_ESCAPE: t.done = true; break;
                   case VK_UP: MoveHot(t, -1); break;
                   case VK_DOWN: MoveHot(t, 1); break;
                   case VK_RETURN: Choose(t, t.hot); break;
                   default: break;
                 }
                 return true;
               });
  // Cleared before the teardown, so that releasing the capture and destroying the window no longer
  // reach the tracking state through MenuProc.
  Current() = nullptr;
  const HWND window = t.window;
  t.window = nullptr;
  if (GetCapture() == window) ReleaseCapture();
  if (IsWindow(window)) DestroyWindow(window);
  // The loop may have run code that destroyed the menu, which would leave the earlier pointer
  // dangling, so the menu is looked up again.
  data = Find(menu);
  if (!data || t.chosen < 0) return FALSE;
  const UINT id = static_cast<UINT>(data->items[static_cast<std::size_t>(t.chosen)].id);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  // Posted, not sent, so the owner handles the command after this call has returned. The id is cut
  // to 16 bits: 0x12345 arrives as 0x2345.
  if (!(flags & TPM_NONOTIFY) && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
  return TRUE;
}

}  // namespace plat
