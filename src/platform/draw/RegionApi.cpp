/*
 * Puts Region values behind GDI handles and carries out the region calls on them. The creating
 * calls build a Region and pass it to CreateRgnFrom, which registers it and returns the handle;
 * the others find the live region through RegionOf and read or change it in place. A handle that
 * does not resolve to a region gives FALSE or ERROR.
 */
#include "platform/draw/RegionApi.h"

namespace plat {

// The pointer leads into the registered object itself, so a write through it changes what the
// handle stands for. It is valid only while that object lives.
Region* RegionOf(HRGN rgn) {
  auto* o = LookupGdiObjectAs<RegionObject>(rgn);
  return o ? &o->m_region : nullptr;
}

HRGN CreateRgnFrom(Region region) {
  return static_cast<HRGN>(static_cast<void*>(RegisterGdiObject(std::make_unique<RegionObject>(std::move(region)))));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRgnFrom(Region::FromRect(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rc) {
  return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return CreateRgnFrom(Region::FromEllipse(RECT{left, top, right, bottom}));
}

HRGN CreateEllipticRgnIndirect(const RECT* rc) {
  return rc ? CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return CreateRgnFrom(Region::FromRoundRect(RECT{left, top, right, bottom}, ellipseWidth, ellipseHeight));
}

// A count of 0 is passed on to FromPolygon; only a negative one is refused here.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 0) return nullptr;
  return CreateRgnFrom(Region::FromPolygon(points, count, fillMode));
}

HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode) {
  if (!points || !counts || polygons < 0) return nullptr;
  return CreateRgnFrom(Region::FromPolyPolygon(points, counts, polygons, fillMode));
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  Region* r = RegionOf(rgn);
  if (!r) return FALSE;
  *r = Region::FromRect(left, top, right, bottom);
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  Region* d = RegionOf(dest);
  const Region* a = RegionOf(src1);
  // RGN_COPY reads src1 alone, so b stands in for it and a null or stale src2 does not make the
  // call fail.
  const Region* b = mode == RGN_COPY ? a : RegionOf(src2);
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  *d = Region::Combine(*a, *b, mode);
  return d->Kind();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  Region* r = RegionOf(rgn);
  if (!r) return ERROR;
  r->Offset(dx, dy);
  return r->Kind();
}

int GetRgnBox(HRGN rgn, RECT* box) {
  const Region* r = RegionOf(rgn);
  if (!r || !box) return ERROR;
  *box = r->Box();
  return r->Kind();
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  const Region* r = RegionOf(rgn);
  return r && r->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) {
  const Region* r = RegionOf(rgn);
  return r && rc && r->Intersects(*rc) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  const Region* ra = RegionOf(a);
  const Region* rb = RegionOf(b);
  // Two handles that both fail to resolve compare as FALSE, not as equal.
  return ra && rb && *ra == *rb ? TRUE : FALSE;
}

}  // namespace plat
