/*
 * Keeps the windows in a table keyed by handle value and answers questions of geometry and
 * visibility by walking the parent chain through Find. A window's rect is relative to its parent's
 * client area, so WindowOrigin adds up the offsets, ScreenRect and ScreenClientRect build on it,
 * and VisibleRegion cuts the result by siblings and ancestors. InvalidateScreen uses these to
 * share a screen area out among the windows' update regions. A pointer from Find is good only
 * until Remove, so handles are looked up again after a window procedure has run.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>

#include "platform/window/Desktop.h"

namespace plat {

WindowSystem& WindowSystem::Get() {
  static WindowSystem system;
  return system;
}

WindowObject* WindowSystem::Find(HWND hwnd) const {
  std::lock_guard lock(m_tableMutex);
  auto it = m_windows.find(HandleValue(hwnd));
  return it == m_windows.end() ? nullptr : it->second.get();
}

bool WindowSystem::Exists(HWND hwnd) const { return Find(hwnd) != nullptr; }

WindowObject& WindowSystem::Add(std::unique_ptr<WindowObject> window) {
  std::lock_guard lock(m_tableMutex);
  // Ids are never reused, so a stale handle can never name a newer window.
  window->handle = reinterpret_cast<HWND>(m_nextId++);
  // The reference is taken before the move empties the pointer. The object stays where it is on
  // the heap, so the reference survives a rehash of the map.
  auto& ref = *window;
  m_windows.emplace(HandleValue(ref.handle), std::move(window));
  return ref;
}

void WindowSystem::Remove(HWND hwnd) {
  // Declared outside the locked block so that the window is destroyed after the mutex is released;
  // its destructor runs without the table locked.
  std::unique_ptr<WindowObject> gone;
  {
    std::lock_guard lock(m_tableMutex);
    auto it = m_windows.find(HandleValue(hwnd));
    if (it == m_windows.end()) return;
    gone = std::move(it->second);
    m_windows.erase(it);
  }
}

std::vector<HWND> WindowSystem::AllWindows() const {
  std::lock_guard lock(m_tableMutex);
  std::vector<HWND> all;
  for (const auto& [id, w] : m_windows) all.push_back(w->handle);
  // Add numbers windows upwards, so sorted handles come in creation order whatever the hash map's
  // order.
  std::sort(all.begin(), all.end());
  return all;
}

POINT WindowSystem::WindowOrigin(const WindowObject& w) const {
  POINT pt{w.rect.left, w.rect.top};
  // A null parent has the value 0, which is not in the table because ids start at 0x10, so the
  // walk ends at the top-level window. A child at (10, 20) in a parent at (100, 50) with insets 4
  // left and 24 top starts at (114, 94).
  const WindowObject* p = Find(w.parent);
  while (p) {
    pt.x += p->rect.left + p->clientInset.left;
    pt.y += p->rect.top + p->clientInset.top;
    p = Find(p->parent);
  }
  return pt;
}

RECT WindowSystem::ScreenRect(const WindowObject& w) const {
  const POINT o = WindowOrigin(w);
  return RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

RECT WindowSystem::ScreenClientRect(const WindowObject& w) const {
  RECT rc = ScreenRect(w);
  rc.left += w.clientInset.left;
  rc.top += w.clientInset.top;
  // Insets larger than the window give an empty client area, not one whose right lies before its
  // left.
  rc.right = std::max(rc.left, rc.right - w.clientInset.right);
  rc.bottom = std::max(rc.top, rc.bottom - w.clientInset.bottom);
  return rc;
}

std::vector<HWND>& WindowSystem::Siblings(const WindowObject& w) {
  if (WindowObject* p = Find(w.parent)) return p->children;
  return m_topLevel;
}

bool WindowSystem::IsVisible(const WindowObject& w) const {
  for (const WindowObject* p = &w; p; p = Find(p->parent)) {
    if (!(p->style & WS_VISIBLE) || p->minimized) return false;
  }
  return true;
}

Region WindowSystem::ScreenShape(const WindowObject& w) const {
  const RECT rc = ScreenRect(w);
  Region shape(rc);
  if (w.region) {
    // The window region is in window coordinates, so a copy is shifted to the screen.
    Region r = *w.region;
    r.Offset(rc.left, rc.top);
    shape = Region::Combine(shape, r, RGN_AND);
  }
  return shape;
}

Region WindowSystem::VisibleRegion(const WindowObject& w, bool clientOnly) const {
  if (!IsVisible(w)) return Region();
  Region vis = ScreenShape(w);
  if (clientOnly) vis = Region::Combine(vis, Region(ScreenClientRect(w)), RGN_AND);
  if (clientOnly && (w.style & WS_CLIPCHILDREN)) {
    for (HWND c : w.children) {
      const WindowObject* child = Find(c);
      if (child && IsVisible(*child)) vis = Region::Combine(vis, ScreenShape(*child), RGN_DIFF);
    }
  }
  // Each level: inside the parent's client area and shape, below no sibling above it.
  const WindowObject* level = &w;
  while (level) {
    const WindowObject* parent = Find(level->parent);
    const std::vector<HWND>& siblings = parent ? parent->children : m_topLevel;
    for (HWND s : siblings) {
      // The list runs front to back: siblings before this window lie above it and are cut away,
      // those after it cannot cover it.
      if (s == level->handle) break;
      const WindowObject* sib = Find(s);
      if (sib && IsVisible(*sib)) vis = Region::Combine(vis, ScreenShape(*sib), RGN_DIFF);
    }
    if (parent) {
      vis = Region::Combine(vis, Region(ScreenClientRect(*parent)), RGN_AND);
      vis = Region::Combine(vis, ScreenShape(*parent), RGN_AND);
    }
    // What covers or clips an ancestor also hides this window, so the same cuts are made at each
    // level up.
    level = parent;
  }
  return vis;
}

void WindowSystem::SendSizeAndMove(HWND hwnd, bool sized, bool moved) {
  if (sized) {
    const WindowObject* w = Find(hwnd);
    if (!w) return;
    const RECT client = ScreenClientRect(*w);
    const WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    CallProc(hwnd, WM_SIZE, kind,
             MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
  }
  // The WM_SIZE handler may have destroyed or moved the window, so it is looked up afresh.
  const WindowObject* w = Find(hwnd);
  if (moved && w) {
    const LONG x = w->rect.left + w->clientInset.left;
    const LONG y = w->rect.top + w->clientInset.top;
    CallProc(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
}

void WindowSystem::InvalidateScreen(const Region& area) {
  if (area.IsEmpty()) return;
  Region uncovered = area;
  for (HWND h : AllWindows()) {
    WindowObject* w = Find(h);
    if (!w || w->destroying || !IsVisible(*w)) continue;
    const Region whole = Region::Combine(VisibleRegion(*w, false), area, RGN_AND);
    if (whole.IsEmpty()) continue;
    // Children show only inside their top-level window, so the top-level shares are enough to find
    // what the desktop must fill.
    if (!w->parent) uncovered = Region::Combine(uncovered, whole, RGN_DIFF);
    const RECT client = ScreenClientRect(*w);
    Region inClient = Region::Combine(whole, Region(client), RGN_AND);
    if (!Region::Combine(whole, inClient, RGN_DIFF).IsEmpty()) w->ncPaint = true;
    // Children are given their own share above; the parent's update area still covers them
    // unless it clips its children, as the platform does.
    if (!inClient.IsEmpty()) {
      inClient.Offset(-client.left, -client.top);
      w->update = Region::Combine(w->update, inClient, RGN_OR);
      w->erase = true;
    }
  }
  Desktop::Get().FillBackground(uncovered);
}

}  // namespace plat
