/*
 * Builds, combines and queries pixel sets held as bands of spans. The curved and polygon shapes
 * produce one span list per row, which FromRows tidies with Normalise and passes to FromBands;
 * Combine cuts two regions into common strips, merges each with CombineSpans and also ends in
 * FromBands. That last step joins equal neighbouring bands and so gives the canonical form. Box
 * and Contains depend on it, as they use the sorted order and expect no band without spans.
 */
#include "platform/draw/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {

using Spans = std::vector<Region::Span>;

// Merges sorted spans that overlap or touch.
Spans Normalise(Spans spans) {
  std::sort(spans.begin(), spans.end(), [](const Region::Span& a, const Region::Span& b) { return a.left < b.left; });
  Spans out;
  for (const Region::Span& s : spans) {
    if (s.right <= s.left) continue;
    // Touching spans join as well, 0..3 and 3..5 becoming 0..5. The larger right edge is kept
    // because a span may lie wholly inside the one before.
    if (!out.empty() && s.left <= out.back().right) {
      out.back().right = std::max(out.back().right, s.right);
    } else {
      out.push_back(s);
    }
  }
  return out;
}

// With neither input inside, every mode answers false, so gaps between the operands stay empty.
bool Keep(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
  }
}

// Combines two canonical span lists by sweeping their edges.
Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
  // Membership can change only at an edge, so one test at the left end settles each interval. For
  // 0..10 minus 4..6 the edges 0, 4, 6, 10 leave 0..4 and 6..10.
  std::vector<LONG> xs;
  xs.reserve(2 * (a.size() + b.size()));
  for (const auto& s : a) { xs.push_back(s.left); xs.push_back(s.right); }
  for (const auto& s : b) { xs.push_back(s.left); xs.push_back(s.right); }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  Spans out;
  std::size_t ia = 0, ib = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const LONG x = xs[i];
    while (ia < a.size() && a[ia].right <= x) ++ia;
    while (ib < b.size() && b[ib].right <= x) ++ib;
    const bool inA = ia < a.size() && a[ia].left <= x;
    const bool inB = ib < b.size() && b[ib].left <= x;
    if (!Keep(mode, inA, inB)) continue;
    // Extending the last span keeps the output free of touching spans.
    if (!out.empty() && out.back().right == x) {
      out.back().right = xs[i + 1];
    } else {
      out.push_back({x, xs[i + 1]});
    }
  }
  return out;
}

// Finds the spans covering row y, or null in a gap. The cursor only moves forward, so calls
// sharing one must come with rising y.
const Spans* SpansAt(const std::vector<Region::Band>& bands, std::size_t& cursor, LONG y) {
  while (cursor < bands.size() && bands[cursor].bottom <= y) ++cursor;
  if (cursor < bands.size() && bands[cursor].top <= y) return &bands[cursor].spans;
  return nullptr;
}

// Pixel spans of one row of a polygon: edge crossings at the row's centre line.
Spans PolygonRow(const std::vector<std::pair<POINT, POINT>>& edges, double yc, int fillMode) {
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  for (const auto& [p, q] : edges) {
    const double y0 = p.y, y1 = q.y;
    // Vertices are whole numbers and yc lies halfway between two, so the line never meets a
    // vertex. An edge that passes has y0 != y1, which makes the division safe from zero.
    if ((yc >= y0 && yc < y1) || (yc >= y1 && yc < y0)) {
      const double t = (yc - y0) / (y1 - y0);
      crossings.push_back({p.x + t * (q.x - p.x), y1 > y0 ? 1 : -1});
    }
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  Spans spans;
  int winding = 0;
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    // WINDING adds the edge directions, ALTERNATE just counts crossings. Inside two nested squares
    // drawn the same way round, the sum is 2 and filled under WINDING, while the count of 2 is
    // even and leaves a hole.
    winding += fillMode == WINDING ? crossings[i].dir : 1;
    const bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
    if (!inside) continue;
    // Pixel x is inside when its centre x + 0.5 lies in [from, to).
    const LONG from = static_cast<LONG>(std::ceil(crossings[i].x - 0.5));
    const LONG to = static_cast<LONG>(std::ceil(crossings[i + 1].x - 0.5));
    if (to > from) spans.push_back({from, to});
  }
  return Normalise(std::move(spans));
}

}  // namespace

Region::Region(const RECT& rc) {
  // An empty or inverted rectangle gives an empty region here, whereas FromRect swaps the edges
  // into order first.
  if (rc.right > rc.left && rc.bottom > rc.top) {
    m_bands.push_back({rc.top, rc.bottom, {{rc.left, rc.right}}});
  }
}

Region Region::FromRect(LONG left, LONG top, LONG right, LONG bottom) {
  return Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

// Expects bands sorted from top to bottom whose spans are already sorted and merged. Empty bands
// are dropped, and the gap they leave keeps equal bands on either side apart, because their edges
// no longer meet.
Region Region::FromBands(std::vector<Band> bands) {
  Region r;
  for (Band& b : bands) {
    if (b.spans.empty() || b.bottom <= b.top) continue;
    if (!r.m_bands.empty() && r.m_bands.back().bottom == b.top && r.m_bands.back().spans == b.spans) {
      r.m_bands.back().bottom = b.bottom;
    } else {
      r.m_bands.push_back(std::move(b));
    }
  }
  return r;
}

Region Region::FromRows(LONG top, const std::vector<std::vector<Span>>& rows) {
  std::vector<Band> bands;
  bands.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LONG y = top + static_cast<LONG>(i);
    bands.push_back({y, y + 1, Normalise(rows[i])});
  }
  return FromBands(std::move(bands));
}

Region Region::FromEllipse(const RECT& rcIn) {
  const RECT rc{std::min(rcIn.left, rcIn.right), std::min(rcIn.top, rcIn.bottom), std::max(rcIn.left, rcIn.right),
                std::max(rcIn.top, rcIn.bottom)};
  // An ellipse is a rounded rectangle whose corners take up the full width and height.
  return FromRoundRect(rc, rc.right - rc.left, rc.bottom - rc.top);
}

Region Region::FromRoundRect(const RECT& rcIn, int ellipseWidth, int ellipseHeight) {
  const RECT rc{std::min(rcIn.left, rcIn.right), std::min(rcIn.top, rcIn.bottom), std::max(rcIn.left, rcIn.right),
                std::max(rcIn.top, rcIn.bottom)};
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return Region();
  // Limiting the corner size to the rectangle keeps opposite corners from overlapping, and a
  // negative size means square corners.
  const double a = std::clamp(ellipseWidth, 0, static_cast<int>(w)) / 2.0;
  const double b = std::clamp(ellipseHeight, 0, static_cast<int>(h)) / 2.0;
  std::vector<std::vector<Span>> rows(static_cast<std::size_t>(h));
  for (LONG y = 0; y < h; ++y) {
    const double yc = y + 0.5;
    // Distance into the rounded corner zone, measured from the nearer end.
    const double dy = yc < b ? b - yc : (yc > h - b ? yc - (h - b) : 0.0);
    double inset = 0.0;
    if (b > 0 && dy > 0) {
      // Ellipse equation at the row's centre. For a 10 by 10 ellipse the top row has dy = 4.5 and
      // f = 0.19, so the inset is 5 - 5 * 0.436 = 2.8, rounded to 3, and columns 3..7 are filled.
      const double f = 1.0 - (dy / b) * (dy / b);
      inset = a - a * std::sqrt(std::max(0.0, f));
    }
    const LONG from = rc.left + static_cast<LONG>(std::lround(inset));
    const LONG to = rc.right - static_cast<LONG>(std::lround(inset));
    if (to > from) rows[static_cast<std::size_t>(y)].push_back({from, to});
  }
  return FromRows(rc.top, rows);
}

Region Region::FromPolyPolygon(const POINT* points, const int* counts, int polygons, int fillMode) {
  std::vector<std::pair<POINT, POINT>> edges;
  LONG top = std::numeric_limits<LONG>::max(), bottom = std::numeric_limits<LONG>::min();
  const POINT* p = points;
  for (int k = 0; k < polygons; ++k) {
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      // The last point connects back to the first, so each polygon closes itself.
      const POINT a = p[i], b = p[(i + 1) % n];
      top = std::min(top, a.y);
      bottom = std::max(bottom, a.y);
      // A row's centre line never crosses a horizontal edge, so it is left out.
      if (a.y != b.y) edges.push_back({a, b});
    }
    p += std::max(n, 0);
  }
  // Must come before the row count: without points, top and bottom still hold their extreme
  // starting values.
  if (edges.empty()) return Region();
  std::vector<std::vector<Span>> rows(static_cast<std::size_t>(bottom - top));
  for (LONG y = top; y < bottom; ++y) {
    rows[static_cast<std::size_t>(y - top)] = PolygonRow(edges, y + 0.5, fillMode);
  }
  return FromRows(top, rows);
}

Region Region::FromPolygon(const POINT* points, int count, int fillMode) {
  if (count < 3) return Region();
  return FromPolyPolygon(points, &count, 1, fillMode);
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  // Same sweep as in CombineSpans, now over rows: between two neighbouring band edges both regions
  // have constant spans, so each strip needs one merge.
  std::vector<LONG> ys;
  for (const Band& band : a.m_bands) { ys.push_back(band.top); ys.push_back(band.bottom); }
  for (const Band& band : b.m_bands) { ys.push_back(band.top); ys.push_back(band.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<Band> bands;
  std::size_t ca = 0, cb = 0;
  static const Spans kNone;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const Spans* sa = SpansAt(a.m_bands, ca, ys[i]);
    const Spans* sb = SpansAt(b.m_bands, cb, ys[i]);
    bands.push_back({ys[i], ys[i + 1], CombineSpans(sa ? *sa : kNone, sb ? *sb : kNone, mode)});
  }
  return FromBands(std::move(bands));
}

int Region::Kind() const {
  if (m_bands.empty()) return NULLREGION;
  return m_bands.size() == 1 && m_bands[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Box() const {
  if (m_bands.empty()) return RECT{};
  // Bands are sorted, so the first and last give the height, but left and right must be sought in
  // every band.
  RECT box{std::numeric_limits<LONG>::max(), m_bands.front().top, std::numeric_limits<LONG>::min(),
           m_bands.back().bottom};
  for (const Band& b : m_bands) {
    box.left = std::min(box.left, b.spans.front().left);
    box.right = std::max(box.right, b.spans.back().right);
  }
  return box;
}

bool Region::Contains(LONG x, LONG y) const {
  // Finds the first band ending below y; if it starts after y, the point lies in a gap. The same
  // search then runs over that band's spans.
  auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y, [](LONG v, const Band& b) { return v < b.bottom; });
  if (it == m_bands.end() || it->top > y) return false;
  auto s = std::upper_bound(it->spans.begin(), it->spans.end(), x, [](LONG v, const Span& sp) { return v < sp.right; });
  return s != it->spans.end() && s->left <= x;
}

bool Region::Intersects(const RECT& rc) const {
  for (const Band& b : m_bands) {
    // Strict overlap is required, so a rectangle that only touches the region's edge doesn't
    // count.
    if (b.bottom <= rc.top || b.top >= rc.bottom) continue;
    for (const Span& s : b.spans) {
      if (s.right > rc.left && s.left < rc.right) return true;
    }
  }
  return false;
}

// Shifting every edge equally keeps order and gaps, so the canonical form holds without
// rebuilding.
void Region::Offset(LONG dx, LONG dy) {
  for (Band& b : m_bands) {
    b.top += dy;
    b.bottom += dy;
    for (Span& s : b.spans) {
      s.left += dx;
      s.right += dx;
    }
  }
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : m_bands) {
    for (const Span& s : b.spans) out.push_back({s.left, b.top, s.right, b.bottom});
  }
  return out;
}

}  // namespace plat
