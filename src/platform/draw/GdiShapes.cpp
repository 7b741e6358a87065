// Brushes, pens, system colours and the shape calls.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace plat {

namespace {

// Guards the array behind SysColors; take it before reading or writing a colour.
std::mutex g_sysMutex;

// Filled once, on first use. Indexes not named below keep the light grey fill. The result is a
// reference into shared state, so callers hold g_sysMutex while they use it.
std::array<COLORREF, 31>& SysColors() {
  static std::array<COLORREF, 31> colors = [] {
    std::array<COLORREF, 31> c{};
    c.fill(RGB(192, 192, 192));
    c[COLOR_SCROLLBAR] = RGB(212, 208, 200);
    c[COLOR_BACKGROUND] = RGB(58, 110, 165);
    c[COLOR_ACTIVECAPTION] = RGB(10, 36, 106);
    c[COLOR_INACTIVECAPTION] = RGB(128, 128, 128);
    c[COLOR_MENU] = RGB(212, 208, 200);
    c[COLOR_WINDOW] = RGB(255, 255, 255);
    c[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
    c[COLOR_MENUTEXT] = RGB(0, 0, 0);
    c[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    c[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
    c[COLOR_ACTIVEBORDER] = RGB(212, 208, 200);
    c[COLOR_INACTIVEBORDER] = RGB(212, 208, 200);
    c[COLOR_APPWORKSPACE] = RGB(128, 128, 128);
    c[COLOR_HIGHLIGHT] = RGB(10, 36, 106);
    c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    c[COLOR_BTNFACE] = RGB(212, 208, 200);
    c[COLOR_BTNSHADOW] = RGB(128, 128, 128);
    c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
    c[COLOR_BTNTEXT] = RGB(0, 0, 0);
    c[COLOR_INACTIVECAPTIONTEXT] = RGB(212, 208, 200);
    c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    c[COLOR_3DDKSHADOW] = RGB(64, 64, 64);
    c[COLOR_3DLIGHT] = RGB(212, 208, 200);
    c[COLOR_INFOTEXT] = RGB(0, 0, 0);
    c[COLOR_INFOBK] = RGB(255, 255, 225);
    return c;
  }();
  return colors;
}

template <class H>
H As(HGDIOBJ o) {
  return static_cast<H>(static_cast<void*>(o));
}

// The colour a brush paints, or nothing for a hollow brush. A brush handle may
// also be a system colour index plus one, as the platform allows.
std::optional<COLORREF> BrushColor(HBRUSH brush) {
  const auto v = reinterpret_cast<std::uintptr_t>(brush);
  // Small values are tested before the handle table is consulted: 6 means system colour 5. Table
  // ids start at 0x1000, so the two ranges cannot meet. A null brush fails this test and the
  // lookup, and so paints nothing.
  if (v >= 1 && v <= 31) return GetSysColor(static_cast<int>(v - 1));
  auto* b = LookupGdiObjectAs<BrushObject>(brush);
  if (!b || b->m_style == BS_NULL) return std::nullopt;
  return b->m_color;
}

// A missing pen and a PS_NULL pen both come back as null, so callers need one test for "draw no
// line".
const PenObject* SelectedPen(DeviceContext& dc) {
  const auto* p = LookupGdiObjectAs<PenObject>(dc.Current().pen);
  return p && p->m_style != PS_NULL ? p : nullptr;
}

// Works on raw surface values. The mask keeps inverted bits inside the pixel's depth: R2_NOT on
// 0x0F at 8 bits gives 0xF0. Codes without a case here, R2_COPYPEN among them, yield the pen
// value.
DWORD Mix(int rop2, DWORD pen, DWORD dest, DWORD mask) {
  switch (rop2) {
    case R2_BLACK: return 0;
    case R2_WHITE: return mask;
    case R2_NOT: return ~dest & mask;
    case R2_XORPEN: return (pen ^ dest) & mask;
    default: return pen;
  }
}

// Depths of 24 and up share one mask that leaves the top byte out, which also avoids shifting a
// 32-bit value by 32. A depth of 8 gives 0xFF.
DWORD MaskOf(const Surface& s) { return s.BitsPerPixel() >= 24 ? 0x00FFFFFFu : ((1u << s.BitsPerPixel()) - 1u); }

// Paints a region given in device coordinates.
void PaintArea(DeviceContext& dc, Region area, COLORREF color, int rop2 = R2_COPYPEN) {
  Surface* s = dc.Target();
  if (!s) return;
  const POINT o = dc.Offset();
  // The area is this function's own copy, so it can be shifted. The shift must precede the
  // intersection because the clip is in surface coordinates.
  area.Offset(o.x, o.y);
  const Region clipped = Region::Combine(area, dc.Clip(), RGN_AND);
  const DWORD v = dc.ValueFor(color);
  const DWORD mask = MaskOf(*s);
  for (const RECT& r : clipped.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      // A plain copy can write whole spans, while the other modes need each destination pixel.
      // Inverting and XOR also depend on a pixel being visited once, since a second visit would
      // undo the first.
      if (rop2 == R2_COPYPEN) {
        s->FillSpan(r.left, r.right, y, v);
      } else {
        for (int x = r.left; x < r.right; ++x) s->SetValue(x, y, Mix(rop2, v, s->Value(x, y), mask));
      }
    }
  }
}

// Finds the border by erosion: a pixel is inner if the shape also covers the points w to its left
// and right and h above and below. A 10 by 10 rectangle with w = h = 1 keeps an 8 by 8 inside,
// leaving a ring of 36 pixels. A rectangle no wider than 2w has no inside and is returned whole.
Region Frame(const Region& r, int w, int h) {
  Region inner = r;
  for (const POINT d : {POINT{w, 0}, POINT{-w, 0}, POINT{0, h}, POINT{0, -h}}) {
    Region moved = r;
    moved.Offset(d.x, d.y);
    inner = Region::Combine(inner, moved, RGN_AND);
  }
  return Region::Combine(r, inner, RGN_DIFF);
}

// A line without its last point, widened to the pen's width.
void DrawLine(DeviceContext& dc, POINT a, POINT b) {
  const PenObject* pen = SelectedPen(dc);
  if (!pen) return;
  const int half = pen->m_width / 2;
  Region area;
  std::vector<RECT> dots;
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int stepX = a.x < b.x ? 1 : -1, stepY = a.y < b.y ? 1 : -1;
  // Integer line stepping with dy held negative. From (0,0) to (3,1) dx is 3, dy is -1 and err
  // starts at 2; the dots are (0,0), (1,0) and (2,1), and the loop ends on reaching (3,1) without
  // adding it.
  int err = dx + dy;
  while (x != b.x || y != b.y) {
    // Each dot is a square of the pen's width around the point: width 3 covers x-1 to x+1, width 2
    // covers x-1 and x.
    dots.push_back(RECT{x - half, y - half, x - half + pen->m_width, y - half + pen->m_width});
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      y += stepY;
    }
  }
  // Equal end points give no dots, and front() and back() below need at least one.
  if (dots.empty()) return;
  if (pen->m_width == 1) {
    // One row of spans per dot row keeps long lines cheap.
    std::sort(dots.begin(), dots.end(), [](const RECT& p, const RECT& q) { return p.top < q.top || (p.top == q.top && p.left < q.left); });
    // After the sort, front and back hold the lowest and highest rows, which size the row table,
    // and each row receives its spans from left to right.
    const LONG top = dots.front().top;
    std::vector<std::vector<Region::Span>> rows(static_cast<std::size_t>(dots.back().top - top + 1));
    for (const RECT& d : dots) rows[static_cast<std::size_t>(d.top - top)].push_back({d.left, d.right});
    area = Region::FromRows(top, rows);
  } else {
    // Squares of a wide pen overlap, so they are merged before painting; painted one by one, an
    // XOR pen would cancel itself where they meet.
    for (const RECT& d : dots) area = Region::Combine(area, Region(d), RGN_OR);
  }
  PaintArea(dc, area, pen->m_color, dc.Current().rop2);
}

// The border is taken from inside the shape, so a wide pen grows inwards and does not cross the
// shape's edge.
void Outline(DeviceContext& dc, const Region& shape) {
  if (const PenObject* pen = SelectedPen(dc)) PaintArea(dc, Frame(shape, pen->m_width, pen->m_width), pen->m_color, dc.Current().rop2);
}

void FillWithBrush(DeviceContext& dc, const Region& shape) {
  if (auto c = BrushColor(dc.Current().brush)) PaintArea(dc, shape, *c);
}

}  // namespace

COLORREF GetSysColor(int index) {
  std::lock_guard lock(g_sysMutex);
  // An index outside 0 to 30 reads as 0, which is black.
  return index >= 0 && index < 31 ? SysColors()[static_cast<std::size_t>(index)] : 0;
}

void SetSysColor(int index, COLORREF color) {
  std::lock_guard lock(g_sysMutex);
  if (index >= 0 && index < 31) SysColors()[static_cast<std::size_t>(index)] = color;
}

// Caches one brush per index and makes a new one when the system colour has changed since. Brushes
// are registered as stock, so a caller's DeleteObject leaves the cached handle usable. A handle
// given out earlier keeps its old colour.
HBRUSH GetSysColorBrush(int index) {
  static std::mutex m;
  static std::array<HBRUSH, 31> brushes{};
  static std::array<COLORREF, 31> made{};
  if (index < 0 || index >= 31) return nullptr;
  std::lock_guard lock(m);
  const auto i = static_cast<std::size_t>(index);
  // Takes g_sysMutex while m is held; SetSysColor must not take m in the reverse order.
  const COLORREF c = GetSysColor(index);
  if (!brushes[i] || made[i] != c) {
    brushes[i] = As<HBRUSH>(RegisterGdiObject(std::make_unique<BrushObject>(BS_SOLID, c), true));
    made[i] = c;
  }
  return brushes[i];
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return As<HBRUSH>(RegisterGdiObject(std::make_unique<BrushObject>(BS_SOLID, color)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  // Styles other than BS_NULL become solid brushes of lbColor.
  return As<HBRUSH>(RegisterGdiObject(std::make_unique<BrushObject>(brush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID, brush->lbColor)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Keeps the low four bits, which hold the line style, and drops the flags above them.
  return As<HPEN>(RegisterGdiObject(std::make_unique<PenObject>(style & 0x0F, width, color)));
}

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return 0;
  // A hollow brush paints nothing, yet the call still counts as a success.
  if (auto c = BrushColor(brush)) PaintArea(*dc, Region(*rc), *c);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return 0;
  if (auto c = BrushColor(brush)) PaintArea(*dc, Frame(Region(*rc), 1, 1), *c);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return FALSE;
  // The colour is unused by R2_NOT. A second call on the same rectangle brings the first colours
  // back.
  PaintArea(*dc, Region(*rc), 0, R2_NOT);
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return FALSE;
  const Region frame = Frame(Region(*rc), 1, 1);
  // The clamp keeps a rectangle with bottom above top from becoming a huge row count.
  std::vector<std::vector<Region::Span>> rows(static_cast<std::size_t>(std::max<LONG>(0, rc->bottom - rc->top)));
  // Picks every other border pixel, those where x + y is even. For a rectangle from (0,0) to
  // (4,3), row 0 gets x = 0 and 2, and row 1 gets x = 3, as x = 1 lies inside the frame. Because
  // the dots are inverted, drawing the same rectangle again erases them.
  for (LONG y = rc->top; y < rc->bottom; ++y)
    for (LONG x = rc->left; x < rc->right; ++x)
      if (((x + y) & 1) == 0 && frame.Contains(x, y)) rows[static_cast<std::size_t>(y - rc->top)].push_back({x, x + 1});
  PaintArea(*dc, Region::FromRows(rc->top, rows), 0, R2_NOT);
  return TRUE;
}

void FillSolidRect(HDC hdc, const RECT* rc, COLORREF color) {
  if (DeviceContext* dc = DcOf(hdc); dc && rc) PaintArea(*dc, Region(*rc), color);
}

void Draw3dRect(HDC hdc, const RECT* rc, COLORREF topLeft, COLORREF bottomRight) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return;
  const LONG l = rc->left, t = rc->top, r = rc->right, b = rc->bottom;
  PaintArea(*dc, Region(RECT{l, t, r - 1, t + 1}), topLeft);
  PaintArea(*dc, Region(RECT{l, t, l + 1, b - 1}), topLeft);
  // The first two strips stop one pixel short, so the top right and bottom left corners take the
  // bottomRight colour.
  PaintArea(*dc, Region(RECT{r - 1, t, r, b}), bottomRight);
  PaintArea(*dc, Region(RECT{l, b - 1, r, b}), bottomRight);
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->Current().position;
  dc->Current().position = POINT{x, y};
  // Each move while recording opens a new figure, which later LineTo calls extend.
  if (dc->Recording()) dc->CurrentPath().figures.push_back({POINT{x, y}});
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (dc->Recording()) {
    auto& figures = dc->CurrentPath().figures;
    // A path that begins with LineTo gets the current position as its first point.
    if (figures.empty()) figures.push_back({dc->Current().position});
    figures.back().push_back(POINT{x, y});
  } else {
    DrawLine(*dc, dc->Current().position, POINT{x, y});
  }
  // Moves on in both modes, so the next segment joins this one whether drawn or recorded.
  dc->Current().position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !points || count < 2) return FALSE;
  if (dc->Recording()) {
    dc->CurrentPath().figures.emplace_back(points, points + count);
    return TRUE;
  }
  // Each segment omits its end point, which the next one draws as its start; the last point of the
  // whole line stays unpainted. The current position is neither used nor changed.
  for (int i = 0; i + 1 < count; ++i) DrawLine(*dc, points[i], points[i + 1]);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const RECT rc{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (SelectedPen(*dc)) {
    // The fill comes first because the outline lies on the shape's own edge pixels and would be
    // covered otherwise.
    FillWithBrush(*dc, Region(rc));
    Outline(*dc, Region(rc));
  } else {
    // Without a pen the right and bottom edge pixels are left out: (0,0) to (10,10) fills 9 by 9.
    FillWithBrush(*dc, Region(RECT{rc.left, rc.top, rc.right - 1, rc.bottom - 1}));
  }
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const Region shape = Region::FromRoundRect(RECT{left, top, right, bottom}, ellipseWidth, ellipseHeight);
  FillWithBrush(*dc, shape);
  Outline(*dc, shape);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const Region shape = Region::FromEllipse(RECT{left, top, right, bottom});
  FillWithBrush(*dc, shape);
  Outline(*dc, shape);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !points || count < 2) return FALSE;
  if (dc->Recording()) {
    dc->CurrentPath().figures.emplace_back(points, points + count);
    return TRUE;
  }
  FillWithBrush(*dc, Region::FromPolygon(points, count, dc->Current().polyFillMode));
  // The modulo adds the closing edge: three points give 0-1, 1-2 and 2-0.
  for (int i = 0; i < count; ++i) DrawLine(*dc, points[i], points[(i + 1) % count]);
  return TRUE;
}

BOOL FillTriangle(HDC hdc, POINT a, POINT b, POINT c) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const POINT pts[] = {a, b, c};
  // Unlike Polygon, this draws no outline, ignores an open path and does not use the context's
  // fill mode.
  FillWithBrush(*dc, Region::FromPolygon(pts, 3, WINDING));
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
  DeviceContext* dc = DcOf(hdc);
  const Region* r = RegionOf(rgn);
  if (!dc || !r) return FALSE;
  if (auto c = BrushColor(brush)) PaintArea(*dc, *r, *c);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? FillRgn(hdc, rgn, dc->Current().brush) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height) {
  DeviceContext* dc = DcOf(hdc);
  const Region* r = RegionOf(rgn);
  if (!dc || !r) return FALSE;
  // Raised to at least 1, since a zero width and height would subtract the region from itself and
  // paint nothing.
  if (auto c = BrushColor(brush)) PaintArea(*dc, Frame(*r, std::max(width, 1), std::max(height, 1)), *c);
  return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
  DeviceContext* dc = DcOf(hdc);
  const Region* r = RegionOf(rgn);
  if (!dc || !r) return FALSE;
  PaintArea(*dc, *r, 0, R2_NOT);
  return TRUE;
}

BOOL BeginPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // Replaces the whole path, so figures left from an earlier one are dropped.
  dc->CurrentPath() = DeviceContext::Path{true, false, {}};
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->Recording()) return FALSE;
  dc->CurrentPath().recording = false;
  // PathToRegion insists on this flag, so the order is BeginPath, drawing calls, EndPath, then
  // PathToRegion.
  dc->CurrentPath().finished = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  dc->CurrentPath() = DeviceContext::Path{};
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->Recording()) return FALSE;
  // Figures are closed when they become areas; a new one starts at the next point.
  const POINT at = dc->Current().position;
  // If a MoveToEx follows, this figure keeps its single point and PathToRegion skips it.
  dc->CurrentPath().figures.push_back({at});
  return TRUE;
}

HRGN PathToRegion(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->CurrentPath().finished) return nullptr;
  std::vector<POINT> points;
  std::vector<int> counts;
  // Figures hold the coordinates as the caller gave them; the origin in force now, not the one at
  // recording time, is added.
  const POINT v = dc->Current().viewportOrigin;
  for (const auto& figure : dc->CurrentPath().figures) {
    // Fewer than three points enclose no area. Skipping both the points and the count keeps the
    // two arrays in step: figures of 4 and 3 points give 7 points with counts 4 and 3.
    if (figure.size() < 3) continue;
    for (const POINT& p : figure) points.push_back(POINT{p.x + v.x, p.y + v.y});
    counts.push_back(static_cast<int>(figure.size()));
  }
  // The path is used up even when no figure was large enough and the result is null.
  dc->CurrentPath() = DeviceContext::Path{};
  if (counts.empty()) return nullptr;
  return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), dc->Current().polyFillMode);
}

}  // namespace plat
