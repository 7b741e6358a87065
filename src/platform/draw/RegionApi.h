// The platform's region calls over handles. Regions are shared by clipping,
// window shapes and hit-testing; `RegionOf` gives the region behind a handle.
#pragma once

#include "platform/draw/GdiObject.h"
#include "platform/draw/Region.h"

namespace plat {

class RegionObject : public GdiObject {
 public:
  explicit RegionObject(Region region) : m_region(std::move(region)) {}
  int ObjectType() const override { return OBJ_REGION; }
  Region m_region;
};

// The region behind a handle, or nullptr.
Region* RegionOf(HRGN rgn);
HRGN CreateRgnFrom(Region region);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dest = src1 <mode> src2 (src2 unused for RGN_COPY); returns the region kind or ERROR.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* box);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);

}  // namespace plat
