// Invalidation, WM_PAINT generation and the device contexts of windows.
#include <functional>

#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/draw/TextApi.h"
#include "platform/window/CaretApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/PaintApi.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowSystem.h"

namespace plat {
namespace {

WindowSystem& Sys() { return WindowSystem::Get(); }

// Adds a screen area to the window's update region, and to its children's when the window does
// not clip them (its painting covers them, so they must paint again on top).
void InvalidateArea(WindowObject& w, const Region& screenArea, bool erase, bool allChildren) {
  const RECT client = Sys().ScreenClientRect(w);
  Region part = Region::Combine(screenArea, Region(client), RGN_AND);
  if (part.IsEmpty()) return;
  Region local = part;
  // Update regions are kept in client coordinates: with the client area at (100, 50), a screen
  // area starting at (110, 60) is stored from (10, 10).
  local.Offset(-client.left, -client.top);
  w.update = Region::Combine(w.update, local, RGN_OR);
  // Stays set until the window paints or is fully validated; a later call without erase does not
  // clear it.
  if (erase) w.erase = true;
  // The allChildren flag reaches the children even when the window clips them.
  if (!allChildren && (w.style & WS_CLIPCHILDREN)) return;
  for (HWND c : w.children) {
    if (WindowObject* child = Sys().Find(c)) {
      // Only the part over the child is passed on, and the recursion stops where that part is
      // empty.
      if (Sys().IsVisible(*child)) InvalidateArea(*child, Region::Combine(part, Sys().ScreenShape(*child), RGN_AND), erase, allChildren);
    }
  }
}

// Takes client coordinates and returns screen coordinates, clipped to the client area; a null
// rectangle means all of it.
Region ClientArea(const WindowObject& w, const RECT* rc) {
  const RECT client = Sys().ScreenClientRect(w);
  if (!rc) return Region(client);
  RECT r = *rc;
  OffsetRect(&r, client.left, client.top);
  return Region::Combine(Region(r), Region(client), RGN_AND);
}

// The extra clip is in screen coordinates, while drawing through the DC is relative to the client
// or window corner. The caller has to delete the DC.
HDC WindowDc(const WindowObject& w, bool clientOnly, const Region* extraClip) {
  Region visible = Sys().VisibleRegion(w, clientOnly);
  if (extraClip) visible = Region::Combine(visible, *extraClip, RGN_AND);
  const RECT origin = clientOnly ? Sys().ScreenClientRect(w) : Sys().ScreenRect(w);
  return CreateSurfaceDC(&Desktop::Get().Screen(), POINT{origin.left, origin.top}, &visible);
}

// Visits a parent before its children, so that they paint on top of it. An invisible window is
// skipped together with its whole subtree.
bool FindPaint(const std::vector<HWND>& list, HWND filter, MSG& out) {
  for (HWND h : list) {
    WindowObject* w = Sys().Find(h);
    if (!w || w->destroying || !Sys().IsVisible(*w)) continue;
    if (w->ncPaint) {
      // Cleared before the call so that a nested search does not send it again.
      w->ncPaint = false;
      CallProc(h, WM_NCPAINT, 1, 0);
      // The handler may have destroyed the window, so the old pointer cannot be used.
      w = Sys().Find(h);
      if (!w) continue;
    }
    if (!w->update.IsEmpty() && (!filter || filter == h || IsChild(filter, h))) {
      // Nothing is marked as taken here: the same window is found again until its update region is
      // empty.
      out = MSG{h, WM_PAINT, 0, 0, 0, Sys().m_cursorPos};
      return true;
    }
    if (FindPaint(w->children, filter, out)) return true;
  }
  return false;
}

// What a DC of the window can have drawn: the window on the screen; the whole screen for the
// desktop's own DC or a window that is gone.
void MarkWindowDirty(HWND hwnd) {
  const WindowObject* w = hwnd ? Sys().Find(hwnd) : nullptr;
  if (w) {
    Desktop::Get().MarkDirty(Sys().ScreenRect(*w));
  } else {
    Desktop::Get().MarkDirty();
  }
}

}  // namespace

// Searches a copy of the top-level list, as WM_NCPAINT handlers may create or destroy windows on
// the way.
bool NextPaint(MSG& out, HWND filter) { return FindPaint(std::vector<HWND>(Sys().m_topLevel), filter, out); }

LRESULT DispatchPaint(HWND hwnd) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return 0;
  // Kept to tell afterwards whether the handler touched the region.
  const Region before = w->update;
  const LRESULT result = CallProc(hwnd, WM_PAINT, 0, 0);
  if (WindowObject* after = Sys().Find(hwnd)) {
    // An unchanged region means the handler neither began a paint nor validated, and would get
    // WM_PAINT without end. A region that differs is new damage and stays for the next paint.
    if (!after->update.IsEmpty() && after->update == before) {
      after->update = Region();
      after->erase = false;
    }
    Desktop::Get().MarkDirty(Sys().ScreenRect(*after));
  }
  return result;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  if (!hwnd) {
    // Without a window the whole screen is invalidated and the rectangle is ignored.
    Sys().InvalidateScreen(Region(RECT{0, 0, Desktop::Get().Screen().Width(), Desktop::Get().Screen().Height()}));
    return TRUE;
  }
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  InvalidateArea(*w, ClientArea(*w, rc), erase != FALSE, false);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  const Region* r = RegionOf(region);
  // A handle that yields no region stands for the whole client area.
  if (!r) return InvalidateRect(hwnd, nullptr, erase);
  const RECT client = Sys().ScreenClientRect(*w);
  Region area = *r;
  area.Offset(client.left, client.top);
  InvalidateArea(*w, Region::Combine(area, Region(client), RGN_AND), erase != FALSE, false);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  if (!rc) {
    w->update = Region();
    w->erase = false;
  } else {
    // Validating the top 20 rows of a region 50 high leaves rows 20 to 49, and the erase flag goes
    // only once nothing is left.
    w->update = Region::Combine(w->update, Region(*rc), RGN_DIFF);
    if (w->update.IsEmpty()) w->erase = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  // This is the bounding box, which can cover more than the region itself.
  if (rc) *rc = w->update.IsEmpty() ? RECT{} : w->update.Box();
  return w->update.IsEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  if (w->ncPaint && Sys().IsVisible(*w)) {
    w->ncPaint = false;
    CallProc(hwnd, WM_NCPAINT, 1, 0);
    w = Sys().Find(hwnd);
  }
  // Paints directly, without waiting for the message loop.
  if (w && !w->update.IsEmpty() && Sys().IsVisible(*w)) DispatchPaint(hwnd);
  // What a top-level window painted now is shown now, as on a screen drawn directly, also when its
  // caller goes on a while before the message loop runs (start-up waits for the recogniser).
  w = Sys().Find(hwnd);
  if (w && !w->parent && Sys().IsVisible(*w)) Desktop::Get().PresentIfDirty();
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN region, UINT flags) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) {
    Region area = ClientArea(*w, rc);
    if (const Region* r = RegionOf(region)) {
      const RECT client = Sys().ScreenClientRect(*w);
      // A region takes the place of the rectangle; InvalidateArea clips it to the client area.
      area = *r;
      area.Offset(client.left, client.top);
    }
    InvalidateArea(*w, area, (flags & RDW_ERASE) != 0, (flags & RDW_ALLCHILDREN) != 0);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // A std::function because the lambda has to call itself for the children.
    std::function<void(HWND)> paint = [&](HWND h) {
      UpdateWindow(h);
      if (!(flags & RDW_ALLCHILDREN)) return;
      if (const WindowObject* o = Sys().Find(h)) {
        // Walks a copy, since painting a child may change the list.
        for (HWND c : std::vector<HWND>(o->children)) paint(c);
      }
    };
    paint(hwnd);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  WindowObject* w = Sys().Find(hwnd);
  if (!w || !ps) return nullptr;
  if (w->ncPaint) {
    w->ncPaint = false;
    CallProc(hwnd, WM_NCPAINT, 1, 0);
    w = Sys().Find(hwnd);
    if (!w) return nullptr;
  }
  const Region update = w->update;
  const bool erase = w->erase;
  // The region is taken before any drawing, so damage reported during the paint stays for the next
  // WM_PAINT.
  w->update = Region();
  w->erase = false;
  // EndPaint makes the matching call with false, so the two must be paired.
  CaretWindowPaints(hwnd, true);
  const RECT client = Sys().ScreenClientRect(*w);
  Region clip = update;
  // Moved to screen coordinates, the form WindowDc expects for its clip.
  clip.Offset(client.left, client.top);
  ps->hdc = WindowDc(*w, true, &clip);
  ps->rcPaint = update.IsEmpty() ? RECT{} : update.Box();
  ps->fErase = TRUE;
  // A nonzero result says the handler erased the background, leaving nothing for the painter to
  // erase.
  if (erase) ps->fErase = CallProc(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) ? FALSE : TRUE;
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) DeleteDC(ps->hdc);
  CaretWindowPaints(hwnd, false);
  // Marked after the drawing is finished, so that the next present shows it.
  MarkWindowDirty(hwnd);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  // The DC of the whole screen starts at its corner and has no clip, so it can draw over windows.
  if (!hwnd) return CreateSurfaceDC(&Desktop::Get().Screen(), POINT{0, 0}, nullptr);
  const WindowObject* w = Sys().Find(hwnd);
  return w ? WindowDc(*w, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return GetDC(nullptr);
  const WindowObject* w = Sys().Find(hwnd);
  return w ? WindowDc(*w, false, nullptr) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  if (!hdc) return 0;
  DeleteDC(hdc);
  // Needs the same window as GetDC, or the wrong area is marked as changed.
  MarkWindowDirty(hwnd);
  return 1;
}

void PaintNonClient(HWND hwnd) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w) return;
  const RECT& inset = w->clientInset;
  // A window without insets has no frame to paint.
  if (inset.left == 0 && inset.top == 0 && inset.right == 0 && inset.bottom == 0) return;
  const RECT whole = Sys().ScreenRect(*w);
  // Clipping to the window minus its client area keeps the full-size fill below off the contents.
  const Region frame = Region::Combine(Region(whole), Region(Sys().ScreenClientRect(*w)), RGN_DIFF);
  HDC hdc = WindowDc(*w, false, &frame);
  const RECT rc{0, 0, whole.right - whole.left, whole.bottom - whole.top};
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
  // WS_CAPTION consists of two style bits, so both must be set; a plain border has only one of
  // them.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    const bool active = GetActiveWindow() == hwnd;
    // The left inset also serves as the top border: with insets of 3 at the left and 22 at the
    // top, the caption runs from y = 3 to 22.
    RECT caption{inset.left, inset.left, rc.right - inset.right, inset.top};
    FillRect(hdc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    caption.left += 4;
    DrawTextW(hdc, w->title.c_str(), static_cast<int>(w->title.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  DeleteDC(hdc);
  Desktop::Get().MarkDirty(whole);
}

// Returns false when nothing was drawn, so the caller can tell that the background is still to be
// erased.
bool EraseWithClassBrush(HWND hwnd, HDC hdc) {
  const WindowObject* w = Sys().Find(hwnd);
  if (!w || !w->cls->brush || !hdc) return false;
  HBRUSH brush = w->cls->brush;
  // A class brush of COLOR_xxx + 1 names a system colour, as the platform allows.
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  // Small values are colour numbers rather than handles: COLOR_WINDOW + 1 is 6 and gives back
  // index 5.
  if (value >= 1 && value <= COLOR_INFOBK + 1) brush = GetSysColorBrush(static_cast<int>(value - 1));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return true;
}

}  // namespace plat
