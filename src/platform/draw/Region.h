// A set of pixels kept as y-x banded rectangles, the form clip regions and window
// regions share. Bands are sorted top to bottom, never overlap, and two touching
// bands never hold the same spans; spans in a band are sorted, disjoint and
// never touch. That canonical form makes equality a plain comparison.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

// Region kinds returned by the region calls.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Combine modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

class Region {
 public:
  struct Span {
    LONG left = 0;
    LONG right = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    LONG top = 0;
    LONG bottom = 0;
    std::vector<Span> spans;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;
  explicit Region(const RECT& rc);

  static Region FromRect(LONG left, LONG top, LONG right, LONG bottom);
  // The ellipse inscribed in the rectangle; a pixel belongs when its centre is inside.
  static Region FromEllipse(const RECT& rc);
  // A rectangle with corners rounded by an ellipse of the given width and height.
  static Region FromRoundRect(const RECT& rc, int ellipseWidth, int ellipseHeight);
  // A polygon, filled by ALTERNATE (even-odd) or WINDING (non-zero) rule; a pixel
  // belongs when its centre is inside.
  static Region FromPolygon(const POINT* points, int count, int fillMode);
  static Region FromPolyPolygon(const POINT* points, const int* counts, int polygons, int fillMode);
  // Rows of pixel spans, one vector per row starting at row `top` (used by the
  // path rasteriser and by masks built from pictures).
  static Region FromRows(LONG top, const std::vector<std::vector<Span>>& rows);

  static Region Combine(const Region& a, const Region& b, int mode);

  bool IsEmpty() const { return m_bands.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  RECT Box() const;
  bool Contains(LONG x, LONG y) const;
  bool Intersects(const RECT& rc) const;
  void Offset(LONG dx, LONG dy);
  // The region as disjoint rectangles, top to bottom and left to right.
  std::vector<RECT> Rects() const;
  const std::vector<Band>& Bands() const { return m_bands; }

  friend bool operator==(const Region&, const Region&) = default;

 private:
  static Region FromBands(std::vector<Band> bands);

  std::vector<Band> m_bands;
};

}  // namespace plat
