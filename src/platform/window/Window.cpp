// Window classes, creation, destruction, geometry, z-order, show states and the tree.
#include <algorithm>

#include "platform/core/StringOps.h"
#include "platform/draw/RegionApi.h"
#include "platform/window/CaretApi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

WindowSystem& Sys() { return WindowSystem::Get(); }

// Folds the name to upper case so that lookups ignore case; null becomes the empty key, which
// RegisterClassW refuses to store.
std::wstring ClassKey(const wchar_t* name) { return UpperCase(name ? name : L""); }

LONG Width(const RECT& rc) { return rc.right - rc.left; }
LONG Height(const RECT& rc) { return rc.bottom - rc.top; }

// Puts the window into its sibling list: topmost top-level windows stay in front of the others.
void InsertInZOrder(WindowObject& w, HWND insertAfter) {
  // The front of the list is the top of the z-order. Taking the handle out first lets the same
  // call serve a new window and a restack without ever listing it twice, and it must come before
  // the iterators below are made.
  auto& list = Sys().Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  auto isTopmost = [](HWND h) {
    const WindowObject* o = WindowSystem::Get().Find(h);
    return o && !o->parent && (o->exStyle & WS_EX_TOPMOST);
  };
  // For a child the topmost flag is ignored, so its band is the whole sibling list.
  const bool topmost = !w.parent && (w.exStyle & WS_EX_TOPMOST);
  // With T1, T2, A, B in the list and only T1 and T2 topmost, an ordinary window may go to
  // positions 2 to 4 and a topmost one to positions 0 to 2.
  auto firstOfBand = std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h) || topmost; });
  auto endOfBand = topmost ? std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); })
                           : list.end();
  auto pos = firstOfBand;
  if (insertAfter == HWND_BOTTOM) {
    pos = endOfBand;
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    // The clamp keeps the window in its band: in that list an ordinary window asked to go behind
    // T1 would get position 1 and is moved to 2. A handle that is not a sibling leaves the window
    // at the front of its band.
    if (it != list.end()) pos = std::clamp(it + 1, firstOfBand, endOfBand);
  }
  list.insert(pos, w.handle);
}

// Offers the default limits to the window's procedure, which may edit them in place, and then fits
// cx and cy to the answer. Children are not asked and keep the size they were given.
void SendMinMax(WindowObject& w, LONG& cx, LONG& cy) {
  if (w.parent) return;
  const SIZE screen = GetScreenSize();
  MINMAXINFO info;
  info.ptMaxSize = {screen.cx, screen.cy};
  info.ptMaxPosition = {0, 0};
  info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = {screen.cx, screen.cy};
  CallProc(w.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (!(w.style & (WS_THICKFRAME | WS_CAPTION))) return;  // only resizable frames are held to tracking sizes
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires: a minimum of 120 with a maximum of 100 holds the width at exactly 120.
  cx = std::clamp<LONG>(cx, info.ptMinTrackSize.x, std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
  cy = std::clamp<LONG>(cy, info.ptMinTrackSize.y, std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
}

// Asks the procedure for the client area in window coordinates and stores it as four margins. For
// a 200 by 100 window, an answer of (4, 23, 196, 96) becomes the inset 4, 23, 4, 4.
void RecalcNonClient(WindowObject& w) {
  RECT rc{0, 0, Width(w.rect), Height(w.rect)};
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = rc;
  CallProc(w.handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
  const RECT& c = params.rgrc[0];
  // Negative margins become zero, so the client area cannot reach past the window's own edges.
  w.clientInset = RECT{std::max<LONG>(0, c.left), std::max<LONG>(0, c.top), std::max<LONG>(0, rc.right - c.right),
                       std::max<LONG>(0, rc.bottom - c.bottom)};
}

// Callers take this before and after a change and invalidate the union, so both the uncovered and
// the newly covered parts are repainted. A hidden window adds nothing.
Region ShapeIfVisible(const WindowObject& w) {
  return Sys().IsVisible(w) ? Sys().ScreenShape(w) : Region();
}

// Activates another top-level window when the active one goes away or hides.
void ActivateNext(HWND leaving) {
  // Hiding or destroying a window that is not active leaves the activation alone.
  if (Sys().m_active != leaving) return;
  const WindowObject* w = Sys().Find(leaving);
  HWND next = nullptr;
  // The owner comes first, so closing an owned window leads back to the one it belongs to,
  // provided that is visible and enabled.
  if (w && w->owner) {
    const WindowObject* owner = Sys().Find(w->owner);
    if (owner && Sys().IsVisible(*owner) && !(owner->style & WS_DISABLED)) next = w->owner;
  }
  if (!next) {
    for (HWND h : Sys().m_topLevel) {
      const WindowObject* o = Sys().Find(h);
      // The leaving window can still be listed and visible at this point, so it has to be ruled
      // out by handle.
      if (h != leaving && o && !o->destroying && Sys().IsVisible(*o) && !(o->style & WS_DISABLED) &&
          !(o->exStyle & WS_EX_TOOLWINDOW)) {
        next = h;
        break;
      }
    }
  }
  // With no candidate this passes null, which leaves no window active.
  SetActiveWindow(next);
}

// Climbs from h through the parents until it meets root. A window counts as part of its own
// subtree, owners are not followed, and an unknown handle gives false.
bool InSubtree(HWND root, HWND h) {
  for (const WindowObject* w = Sys().Find(h); w; w = Sys().Find(w->parent)) {
    if (w->handle == root) return true;
  }
  return false;
}

// First pass of destruction, parent before children. For P with children A and B, WM_DESTROY goes
// to P, A, B, and the second pass sends WM_NCDESTROY to A, B, P.
void SendDestroy(HWND h) {
  CallProc(h, WM_DESTROY, 0, 0);
  CaretWindowDestroyed(h);
  WindowObject* w = Sys().Find(h);
  if (!w) return;
  // Read only after WM_DESTROY, so children the procedure has removed itself are not visited, and
  // copied because the handlers called in the loop may change the list.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) SendDestroy(c);
}

// Second pass: children go first, so a parent's object still exists while its children handle
// WM_NCDESTROY.
void SendNcDestroyAndRemove(HWND h) {
  WindowObject* w = Sys().Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) SendNcDestroyAndRemove(c);
  auto& timers = Sys().m_timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [h](const WindowTimer& t) { return t.hwnd == h; }),
               timers.end());
  CallProc(h, WM_NCDESTROY, 0, 0);
  // The procedure has just run, so the object is looked up again. The handle must leave the
  // sibling list before Remove, because finding that list needs the object.
  if (WindowObject* again = Sys().Find(h)) {
    auto& list = Sys().Siblings(*again);
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
  }
  Sys().Remove(h);
}

}  // namespace

bool RegisterClassW(const WNDCLASSW& wc) {
  const std::wstring key = ClassKey(wc.lpszClassName);
  // An empty key also stands for a null name, so the assignment of the name below is never given a
  // null pointer.
  if (key.empty() || Sys().m_classes.count(key)) return false;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc.lpszClassName;
  cls->style = wc.style;
  // A class without a procedure gets the default one, so its windows start with something to call.
  cls->proc = wc.lpfnWndProc ? wc.lpfnWndProc : &DefWindowProcW;
  cls->cursor = wc.hCursor;
  cls->brush = wc.hbrBackground;
  cls->icon = wc.hIcon;
  Sys().m_classes.emplace(key, std::move(cls));
  return true;
}

bool GetClassInfoW(const wchar_t* className, WNDCLASSW* out) {
  auto it = Sys().m_classes.find(ClassKey(className));
  if (it == Sys().m_classes.end()) return false;
  // A null out only asks whether the class exists.
  if (out) {
    out->style = it->second->style;
    out->lpfnWndProc = it->second->proc;
    out->hCursor = it->second->cursor;
    out->hbrBackground = it->second->brush;
    out->hIcon = it->second->icon;
    // This points into the stored class, so it is good only until the class is unregistered.
    out->lpszClassName = it->second->name.c_str();
  }
  return true;
}

bool UnregisterClassW(const wchar_t* className) {
  auto it = Sys().m_classes.find(ClassKey(className));
  if (it == Sys().m_classes.end()) return false;
  for (HWND h : Sys().AllWindows()) {
    // Windows hold a plain pointer to their class, and the erase below frees it, so one remaining
    // window is enough to refuse.
    if (Sys().Find(h)->cls == it->second.get()) return false;  // still in use
  }
  Sys().m_classes.erase(it);
  return true;
}

std::wstring GetClassNameW(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w ? w->cls->name : std::wstring();
}

// The window gets its handle and its place in the tree before the first message, so its procedure
// can already use it. Any of the messages may destroy it, which is why it is looked up by handle
// again between the steps.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  auto cit = Sys().m_classes.find(ClassKey(className));
  if (cit == Sys().m_classes.end()) return nullptr;
  NoteUiThread();
  const bool child = (style & WS_CHILD) != 0;
  if (child && !Sys().Exists(parent)) return nullptr;
  // A default x sets both coordinates to 0 whatever y was passed. A default width likewise
  // replaces the height: on a 1024 by 768 screen the window becomes 512 by 384.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    const SIZE s = GetScreenSize();
    width = s.cx / 2;
    height = s.cy / 2;
  }

  auto object = std::make_unique<WindowObject>();
  object->cls = cit->second.get();
  object->proc = object->cls->proc;
  object->title = title ? title : L"";
  // WS_VISIBLE is held back until the end, so that ShowWindow sees a hidden window and goes
  // through the full change to visible.
  object->style = style & ~WS_VISIBLE;
  object->exStyle = exStyle;
  object->parent = child ? parent : nullptr;
  // For a top-level window the parent argument names the owner. A child handle given there is
  // replaced by its top-level ancestor, so owners are top-level when they are set here.
  object->owner = child ? nullptr : GetAncestorTopLevel(parent);
  object->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
  LONG cx = std::max(0, width);
  LONG cy = std::max(0, height);
  WindowObject& w = Sys().Add(std::move(object));
  const HWND h = w.handle;
  InsertInZOrder(w, HWND_TOP);
  SendMinMax(w, cx, cy);
  if (WindowObject* again = Sys().Find(h)) again->rect = RECT{x, y, x + cx, y + cy};

  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  // The procedure is shown the style as the caller asked for it, WS_VISIBLE included, although the
  // object does not carry that bit yet.
  cs.style = static_cast<LONG>(style);
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  if (!CallProc(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  WindowObject* created = Sys().Find(h);
  if (!created) return nullptr;
  // Done before WM_CREATE, so a handler that asks for the client rectangle there gets real
  // margins.
  RecalcNonClient(*created);
  if (CallProc(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  created = Sys().Find(h);
  if (!created) return nullptr;
  created->created = true;
  Sys().SendSizeAndMove(h, true, true);
  if (!Sys().Exists(h)) return nullptr;
  if (style & WS_VISIBLE) {
    ShowWindow(h, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  // Showing the window runs its procedure too, so it may be gone by now.
  return Sys().Exists(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowObject* w = Sys().Find(hwnd);
  // The flag set below makes a second call from within a handler return FALSE instead of starting
  // the teardown again.
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  // A visible child is told it is being hidden before it goes, as the platform does: a child
  // that ends its work on hiding (an exercise stores its result) does so when it is destroyed.
  if ((w->style & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE)) {
    CallProc(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = Sys().Find(hwnd);
    if (!w) return TRUE;
  }
  // Taken while the window still has a shape; it is invalidated at the very end, when the window
  // no longer covers the area.
  const Region area = ShapeIfVisible(*w);

  // Owned windows go first.
  if (!w->parent) {
    // Works on a copy because each DestroyWindow changes the real list. Handles that have gone in
    // the meantime fail the lookup.
    for (HWND h : std::vector<HWND>(Sys().m_topLevel)) {
      const WindowObject* o = Sys().Find(h);
      if (o && o->owner == hwnd) DestroyWindow(h);
    }
  }
  // Capture, focus and activation move away while the window still exists, so its procedure can
  // still receive the messages that go with losing them.
  if (Sys().m_capture && InSubtree(hwnd, Sys().m_capture)) ReleaseCapture();
  if (Sys().m_focus && InSubtree(hwnd, Sys().m_focus)) {
    const WindowObject* me = Sys().Find(hwnd);
    // A child hands the focus to its parent; a top-level window just gives it up.
    SetFocus(me && me->parent ? me->parent : nullptr);
  }
  ActivateNext(hwnd);

  SendDestroy(hwnd);
  SendNcDestroyAndRemove(hwnd);
  // Handlers that ran during the two passes may have put focus or activation back on a window that
  // is now gone, so stale handles are cleared.
  if (Sys().m_focus && !Sys().Exists(Sys().m_focus)) Sys().m_focus = nullptr;
  if (Sys().m_active && !Sys().Exists(Sys().m_active)) Sys().m_active = nullptr;
  Sys().InvalidateScreen(area);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd && Sys().Exists(hwnd) ? TRUE : FALSE; }

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

WNDPROC GetWindowProc(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return nullptr;
  WNDPROC old = w->proc;
  // Null puts the default procedure back, so the window is never left without one. A null result
  // therefore means that the window was not found.
  w->proc = proc ? proc : &DefWindowProcW;
  return old;
}

// An unknown window and an unknown index both give 0, the same as a stored 0. The window procedure
// is reached through GetWindowProc, not through an index.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE: {
      const Region before = ShapeIfVisible(*w);
      // Visibility changes go through ShowWindow so that the screen is kept right.
      const DWORD visible = w->style & WS_VISIBLE;
      // The WS_VISIBLE bit in the new value is ignored: clearing it here does not hide a visible
      // window.
      w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      Sys().InvalidateScreen(Region::Combine(before, ShapeIfVisible(*w), RGN_OR));
      break;
    }
    case GWL_EXSTYLE: {
      w->exStyle = static_cast<DWORD>(value);
      // Moves the window to the band that its new topmost flag calls for. It goes to the front of
      // that band even when the flag did not change.
      if (!w->parent) InsertInZOrder(*w, HWND_TOP);
      Sys().InvalidateScreen(ShapeIfVisible(*w));
      break;
    }
    case GWL_ID: w->id = value; break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return old;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWL_ID)); }

HWND GetDlgItem(HWND parent, int id) {
  const WindowObject* p = Sys().Find(parent);
  if (!p) return nullptr;
  // Only direct children are searched, from front to back, so of two children with the same id the
  // one in front is found.
  for (HWND c : p->children) {
    const WindowObject* w = Sys().Find(c);
    if (w && w->id == id) return c;
  }
  return nullptr;
}

BOOL SetWindowTextW(HWND hwnd, const wchar_t* text) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  // The text goes to the procedure as a message, so a subclass can act on it or replace it. The
  // title is not written here, and the procedure's answer is not looked at.
  CallProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L""));
  return TRUE;
}

std::wstring GetWindowTextW(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w ? w->title : std::wstring();
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(GetWindowTextW(hwnd).size()); }

BOOL GetWindowRect(HWND hwnd, RECT* rc) {
  // The desktop handle is answered from the screen size, without a window object.
  if (hwnd == GetDesktopWindow() && rc) {
    const SIZE s = GetScreenSize();
    *rc = RECT{0, 0, s.cx, s.cy};
    return TRUE;
  }
  const WindowObject* w = Sys().Find(hwnd);
  if (!w || !rc) return FALSE;
  if (w->minimized && !w->parent) {
    // A minimised top-level window is parked off the screen as a small bar, as the platform does.
    *rc = RECT{kMinimizedPosition, kMinimizedPosition, kMinimizedPosition + kMinimizedWidth,
               kMinimizedPosition + kMinimizedHeight};
    return TRUE;
  }
  *rc = Sys().ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rc) {
  if (hwnd == GetDesktopWindow()) return GetWindowRect(hwnd, rc);
  const WindowObject* w = Sys().Find(hwnd);
  if (!w || !rc) return FALSE;
  const RECT client = Sys().ScreenClientRect(*w);
  *rc = RECT{0, 0, Width(client), Height(client)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w || !pt) return FALSE;
  const RECT client = Sys().ScreenClientRect(*w);
  // With the client area starting at (104, 123) on the screen, the point (10, 5) becomes (114,
  // 128); ScreenToClient subtracts the same offset.
  pt->x += client.left;
  pt->y += client.top;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w || !pt) return FALSE;
  const RECT client = Sys().ScreenClientRect(*w);
  pt->x -= client.left;
  pt->y -= client.top;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  // Sending the zero point through both conversions yields one offset for all points. From a
  // client origin of (100, 50) to one of (30, 20) it is (70, 30). A null window stands for the
  // screen and adds nothing.
  POINT delta{0, 0};
  if (from) ClientToScreen(from, &delta);
  if (to) ScreenToClient(to, &delta);
  for (UINT i = 0; i < count; ++i) {
    points[i].x += delta.x;
    points[i].y += delta.y;
  }
  // The offset is returned with x in the low word and y in the high word, so only 16 bits of each
  // are kept.
  return static_cast<int>(MAKELONG(static_cast<WORD>(delta.x), static_cast<WORD>(delta.y)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  WINDOWPOS pos;
  pos.hwnd = hwnd;
  pos.hwndInsertAfter = insertAfter;
  // Values the caller does not want to change are filled in from the window, so the procedure sees
  // a complete position.
  pos.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
  pos.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
  pos.cx = (flags & SWP_NOSIZE) ? Width(w->rect) : std::max(0, cx);
  pos.cy = (flags & SWP_NOSIZE) ? Height(w->rect) : std::max(0, cy);
  pos.flags = flags;
  // The procedure may edit pos. Its x, y, cx and cy are what is applied below, while z-order and
  // showing follow the arguments of this call.
  if (!(flags & SWP_NOSENDCHANGING)) CallProc(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  w = Sys().Find(hwnd);
  if (!w) return FALSE;
  LONG ncx = pos.cx;
  LONG ncy = pos.cy;
  if (!(flags & SWP_NOSIZE)) SendMinMax(*w, ncx, ncy);
  w = Sys().Find(hwnd);
  if (!w) return FALSE;

  // Must be taken before the rectangle, z-order or visibility change, or the old area would not be
  // repainted.
  const Region before = ShapeIfVisible(*w);
  const RECT old = w->rect;
  w->rect = RECT{pos.x, pos.y, pos.x + ncx, pos.y + ncy};
  // Compares the real rectangles, not the flags, so a move to the same place does not count as
  // one.
  const bool sized = Width(old) != ncx || Height(old) != ncy;
  const bool moved = old.left != pos.x || old.top != pos.y;
  if (!(flags & SWP_NOZORDER)) {
    // The style bit has to change first, because InsertInZOrder chooses the band from it.
    if (insertAfter == HWND_TOPMOST && !w->parent) w->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST && !w->parent) w->exStyle &= ~WS_EX_TOPMOST;
    InsertInZOrder(*w, insertAfter);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) RecalcNonClient(*w);
  w = Sys().Find(hwnd);
  if (!w) return FALSE;
  // Showing or hiding through these flags sends no WM_SHOWWINDOW from here, unlike ShowWindow.
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // A change of visibility is repainted even when the caller asked for no redraw.
  if (!(flags & SWP_NOREDRAW) || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))) {
    Sys().InvalidateScreen(Region::Combine(before, ShapeIfVisible(*w), RGN_OR));
  }
  if (flags & SWP_HIDEWINDOW) ActivateNext(hwnd);

  WINDOWPOS done = pos;
  done.cx = ncx;
  done.cy = ncy;
  // The message reports what really happened: a call with the size and position the window already
  // has arrives with both SWP_NOSIZE and SWP_NOMOVE set.
  if (!sized) done.flags |= SWP_NOSIZE;
  if (!moved) done.flags |= SWP_NOMOVE;
  CallProc(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // Only a visible top-level window is activated, and the handlers above may have destroyed it.
  if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && Sys().Exists(hwnd)) {
    const WindowObject* again = Sys().Find(hwnd);
    if (!again->parent && Sys().IsVisible(*again)) SetActiveWindow(hwnd);
  }
  return TRUE;
}

// SWP_NOACTIVATE is not passed, so a visible top-level window also becomes active.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Hiding is finished in its own branch. The other commands first make the window visible, then
// change between normal, maximised and minimised, and last decide about activation.
BOOL ShowWindow(HWND hwnd, int cmd) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (cmd == SW_HIDE) {
    if (!wasVisible) return FALSE;
    CallProc(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = Sys().Find(hwnd);
    if (!w) return wasVisible;
    // The shape has to be read before WS_VISIBLE is cleared, since a hidden window gives an empty
    // region.
    const Region area = ShapeIfVisible(*w);
    w->style &= ~WS_VISIBLE;
    Sys().InvalidateScreen(area);
    // A child passes the focus to its parent. For an active top-level window, ActivateNext below
    // takes the focus away.
    if (Sys().m_focus && InSubtree(hwnd, Sys().m_focus) && w->parent) SetFocus(w->parent);
    ActivateNext(hwnd);
    return wasVisible;
  }
  if (!wasVisible) {
    CallProc(hwnd, WM_SHOWWINDOW, TRUE, 0);
    w = Sys().Find(hwnd);
    if (!w) return wasVisible;
    w->style |= WS_VISIBLE;
    Sys().InvalidateScreen(ShapeIfVisible(*w));
  }
  const bool wantMax = cmd == SW_SHOWMAXIMIZED;
  const bool wantMin = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  const bool wantRestore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOWDEFAULT;
  if (wantMax && !w->maximized) {
    // Only a normal rectangle is worth saving. A window that was maximised and then minimised
    // still has its full-size rectangle, and saving that would lose the one to restore.
    if (!w->minimized) w->restoreRect = w->rect;
    w->minimized = false;
    // Set before SetWindowPos, so the procedures it calls already see the new state through
    // IsZoomed and IsIconic.
    w->maximized = true;
    RECT area{0, 0, 0, 0};
    if (w->parent) {
      // A maximised child fills its parent's client area, a top-level window the work area of the
      // screen.
      GetClientRect(w->parent, &area);
    } else {
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    SetWindowPos(hwnd, nullptr, area.left, area.top, Width(area), Height(area), SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (wantMin && !w->minimized) {
    const Region area = ShapeIfVisible(*w);
    // Minimising leaves rect itself unchanged; GetWindowRect makes up the parked position from the
    // flag.
    if (!w->maximized) w->restoreRect = w->rect;
    w->minimized = true;
    Sys().InvalidateScreen(area);
    Sys().SendSizeAndMove(hwnd, true, false);
    if (Sys().m_focus && InSubtree(hwnd, Sys().m_focus)) SetFocus(nullptr);
    ActivateNext(hwnd);
    return wasVisible;
  } else if (wantRestore && (w->minimized || w->maximized)) {
    w->minimized = false;
    w->maximized = false;
    const RECT r = w->restoreRect;
    SetWindowPos(hwnd, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
    if (WindowObject* again = Sys().Find(hwnd)) Sys().InvalidateScreen(ShapeIfVisible(*again));
  }
  w = Sys().Find(hwnd);
  // wantMin is tested as well because minimising a window that is already minimised comes through
  // here.
  const bool activates = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE && !wantMin;
  if (w && !w->parent && activates && !(w->style & WS_DISABLED)) SetActiveWindow(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  // One hidden ancestor is enough to make the window invisible. The minimised flag plays no part
  // in this answer.
  for (const WindowObject* p = w; p; p = Sys().Find(p->parent)) {
    if (!(p->style & WS_VISIBLE)) return FALSE;
  }
  return TRUE;
}

BOOL IsIconic(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w && w->maximized ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return nullptr;
  // For a top-level window this is the owner, so a non-null result does not prove that the window
  // is a child.
  return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  WindowObject* w = Sys().Find(hwnd);
  // A parent from inside the window's own subtree would close a loop, and the walks up the parents
  // would never end.
  if (!w || (newParent && (!Sys().Exists(newParent) || InSubtree(hwnd, newParent)))) return nullptr;
  // A top-level window reports the desktop as its old parent, which keeps null free for failure.
  const HWND old = w->parent ? w->parent : GetDesktopWindow();
  const Region before = ShapeIfVisible(*w);
  // The handle must leave the old list before the parent changes, because InsertInZOrder cleans
  // only the list the window belongs to afterwards.
  auto& list = Sys().Siblings(*w);
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  w->parent = newParent;
  if (newParent) {
    w->style |= WS_CHILD;
    w->owner = nullptr;
  } else {
    w->style &= ~WS_CHILD;
  }
  InsertInZOrder(*w, HWND_TOP);
  Sys().InvalidateScreen(Region::Combine(before, ShapeIfVisible(*w), RGN_OR));
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return w->owner;
  const auto& list = Sys().Siblings(*w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // Next means further back: among A, B, C the next after B is C, the previous is A, and C has
    // no next.
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.begin() || it == list.end()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  if (!parent || parent == GetDesktopWindow()) return Sys().m_topLevel.empty() ? nullptr : Sys().m_topLevel.front();
  return GetWindow(parent, GW_CHILD);
}

HWND GetAncestorTopLevel(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  while (w && w->parent) w = Sys().Find(w->parent);
  // A top-level window gives itself, and an unknown handle gives null.
  return w ? w->handle : nullptr;
}

// InSubtree counts the root as well, so the window itself is ruled out first.
BOOL IsChild(HWND parent, HWND hwnd) { return hwnd != parent && InSubtree(parent, hwnd) ? TRUE : FALSE; }

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(1); }

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing to change, so no WM_ENABLE: enabling a window that is not disabled returns FALSE here.
  if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (Sys().m_focus && InSubtree(hwnd, Sys().m_focus)) SetFocus(nullptr);
    if (Sys().m_capture && InSubtree(hwnd, Sys().m_capture)) ReleaseCapture();
  }
  CallProc(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND SetActiveWindow(HWND hwnd) {
  // A child activates its top-level ancestor. Null or an unknown handle ends as null, which only
  // deactivates the current window.
  hwnd = GetAncestorTopLevel(hwnd);
  const HWND old = Sys().m_active;
  if (hwnd == old) return old;
  // Stored before any message goes out, so handlers already see the new active window and a nested
  // activation can be noticed below.
  Sys().m_active = hwnd;
  if (old && Sys().Exists(old)) {
    if (Sys().m_focus && InSubtree(old, Sys().m_focus)) {
      const HWND lost = Sys().m_focus;
      // Cleared before WM_KILLFOCUS, so the handler no longer finds itself holding the focus.
      Sys().m_focus = nullptr;
      CallProc(lost, WM_KILLFOCUS, 0, 0);
    }
    CallProc(old, WM_NCACTIVATE, FALSE, 0);
    CallProc(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  // A handler of the messages above may have activated another window or destroyed this one; the
  // gaining half is then skipped.
  if (hwnd && Sys().m_active == hwnd && Sys().Exists(hwnd)) {
    WindowObject* w = Sys().Find(hwnd);
    if (Sys().m_topLevel.front() != hwnd) {
      InsertInZOrder(*w, HWND_TOP);
      Sys().InvalidateScreen(ShapeIfVisible(*w));
    }
    CallProc(hwnd, WM_NCACTIVATE, TRUE, 0);
    CallProc(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, w->minimized ? 1 : 0), reinterpret_cast<LPARAM>(old));
    // On a palette display the window coming to the front may realise its palette.
    if (GetScreenBitsPerPixel() <= 8 && Sys().Exists(hwnd)) CallProc(hwnd, WM_QUERYNEWPALETTE, 0, 0);
  }
  return old && Sys().Exists(old) ? old : nullptr;
}

HWND GetActiveWindow() { return Sys().m_active; }

BOOL SetForegroundWindow(HWND hwnd) {
  if (!Sys().Exists(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return Sys().m_active; }

HWND FindWindowW(const wchar_t* className, const wchar_t* title) {
  const std::wstring key = className ? ClassKey(className) : std::wstring();
  // The list runs from front to back, so the frontmost match is returned.
  for (HWND h : Sys().m_topLevel) {
    const WindowObject* w = Sys().Find(h);
    if (!w || w->destroying) continue;
    // Class names are compared without regard to case, titles exactly.
    if (className && ClassKey(w->cls->name.c_str()) != key) continue;
    if (title && w->title != title) continue;
    return h;
  }
  return nullptr;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return 0;
  const Region before = ShapeIfVisible(*w);
  if (const Region* r = RegionOf(region)) {
    w->region = *r;
    // The window keeps its own copy and the handle is deleted here, so the caller must not use it
    // again.
    DeleteObject(region);
  } else {
    w->region.reset();
  }
  if (redraw) Sys().InvalidateScreen(Region::Combine(before, ShapeIfVisible(*w), RGN_OR));
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  const WindowObject* w = Sys().Find(hwnd);
  Region* out = RegionOf(region);
  if (!w || !w->region || !out) return 0;
  *out = *w->region;
  return out->Kind();
}

namespace {

bool HitsShape(const WindowObject& w, POINT pt) {
  return Sys().IsVisible(w) && Sys().ScreenShape(w).Contains(pt.x, pt.y);
}

// Takes a screen point and descends through the children from front to back. The first child that
// accepts the point settles the branch, and siblings behind it are not asked.
HWND DeepestChild(HWND parent, POINT pt) {
  const WindowObject* p = Sys().Find(parent);
  // A point on the parent's frame lies outside its client area and cannot belong to a child.
  if (!p || !RectContains(Sys().ScreenClientRect(*p), pt)) return parent;
  for (HWND c : p->children) {
    const WindowObject* child = Sys().Find(c);
    if (!child || !HitsShape(*child, pt)) continue;
    // A disabled child ends the search with its parent; the siblings it covers are not tried.
    if (child->style & WS_DISABLED) return parent;
    if (child->exStyle & WS_EX_TRANSPARENT) continue;
    // Each coordinate is cut to 16 bits. A negative one survives when the handler reads it back as
    // signed: -5 travels as 65531.
    if (CallProc(c, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))) == HTTRANSPARENT)
      continue;
    return DeepestChild(c, pt);
  }
  return parent;
}

}  // namespace

HWND WindowFromPoint(POINT pt) {
  for (HWND h : Sys().m_topLevel) {
    const WindowObject* w = Sys().Find(h);
    // A window being destroyed is passed over, so the point can reach the one behind it.
    if (!w || w->destroying || !HitsShape(*w, pt)) continue;
    if (CallProc(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y))) == HTTRANSPARENT)
      continue;
    return DeepestChild(h, pt);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  const WindowObject* p = Sys().Find(parent);
  if (!p) return nullptr;
  RECT client;
  GetClientRect(parent, &client);
  if (!RectContains(client, pt)) return nullptr;
  // Child shapes are in screen coordinates, so the client point is converted before the
  // comparison.
  POINT screen = pt;
  ClientToScreen(parent, &screen);
  for (HWND c : p->children) {
    const WindowObject* child = Sys().Find(c);
    if (child && Sys().ScreenShape(*child).Contains(screen.x, screen.y)) return c;
  }
  return parent;
}

}  // namespace plat
