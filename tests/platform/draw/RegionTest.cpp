/*
 * Checks regions as sets of pixels kept as rectangles, first through the Region class, then
 * through the handle functions and device context paths. Left and top edges belong to a shape,
 * right and bottom edges do not, and most expected numbers follow from that. Two regions covering
 * the same pixels must compare equal however they were built, so many tests simply compare against
 * a plain rectangle. The handle tests delete what they create, since a region handle stays alive
 * until DeleteObject.
 */
#include "platform/draw/Region.h"

#include <gtest/gtest.h>

#include "platform/draw/RegionApi.h"

namespace plat {
namespace {

// Counts the pixels of a region by point tests over its box, so the banded form
// and the point test check each other.
int PixelCount(const Region& r) {
  const RECT b = r.Box();
  int n = 0;
  for (LONG y = b.top; y < b.bottom; ++y)
    for (LONG x = b.left; x < b.right; ++x) n += r.Contains(x, y) ? 1 : 0;
  return n;
}

// Matches PixelCount only if the rectangles don't overlap, since a pixel covered twice would be
// added twice here but counted once there.
int AreaOfRects(const Region& r) {
  int n = 0;
  for (const RECT& rc : r.Rects()) n += (rc.right - rc.left) * (rc.bottom - rc.top);
  return n;
}

TEST(Region, RectangleIsHalfOpen) {
  const Region r = Region::FromRect(10, 20, 13, 22);
  EXPECT_EQ(r.Kind(), SIMPLEREGION);
  EXPECT_EQ(r.Box(), (RECT{10, 20, 13, 22}));
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_TRUE(r.Contains(12, 21));
  EXPECT_FALSE(r.Contains(13, 21));
  EXPECT_FALSE(r.Contains(12, 22));
  EXPECT_EQ(PixelCount(r), 6);
  EXPECT_EQ(Region::FromRect(13, 22, 10, 20), r) << "corners are ordered";
  // A rectangle without width covers no pixel, whatever its height, and so becomes the empty
  // region.
  EXPECT_TRUE(Region::FromRect(5, 5, 5, 9).IsEmpty());
  EXPECT_EQ(Region::FromRect(5, 5, 5, 9).Kind(), NULLREGION);
}

TEST(Region, CombineModes) {
  const Region a = Region::FromRect(0, 0, 10, 10);
  const Region b = Region::FromRect(5, 5, 15, 15);
  struct Case {
    int mode;
    int area;
    int kind;
  };
  // Both squares cover 100 pixels and share 25: OR gives 100 + 100 - 25 = 175, XOR 150, DIFF 75,
  // and COPY takes the first square alone. The kind is complex wherever one rectangle can't
  // describe the result.
  for (const Case& c : {Case{RGN_OR, 175, COMPLEXREGION}, Case{RGN_AND, 25, SIMPLEREGION},
                        Case{RGN_XOR, 150, COMPLEXREGION}, Case{RGN_DIFF, 75, COMPLEXREGION},
                        Case{RGN_COPY, 100, SIMPLEREGION}}) {
    const Region r = Region::Combine(a, b, c.mode);
    EXPECT_EQ(AreaOfRects(r), c.area) << c.mode;
    EXPECT_EQ(PixelCount(r), c.area) << c.mode;
    EXPECT_EQ(r.Kind(), c.kind) << c.mode;
  }
  const Region x = Region::Combine(a, b, RGN_XOR);
  EXPECT_TRUE(x.Contains(0, 0));
  EXPECT_FALSE(x.Contains(7, 7));
  EXPECT_TRUE(x.Contains(14, 14));
}

TEST(Region, CanonicalFormMakesEqualityStructural) {
  // Two halves joined give the same region as the whole, side by side and stacked.
  const Region whole = Region::FromRect(0, 0, 10, 10);
  EXPECT_EQ(Region::Combine(Region::FromRect(0, 0, 4, 10), Region::FromRect(4, 0, 10, 10), RGN_OR), whole);
  // The upper and lower parts have the same horizontal span, so they must be merged into one band
  // or the comparison with the whole would fail.
  EXPECT_EQ(Region::Combine(Region::FromRect(0, 0, 10, 3), Region::FromRect(0, 3, 10, 10), RGN_OR), whole);
  EXPECT_EQ(Region::Combine(whole, whole, RGN_DIFF), Region());
  EXPECT_EQ(whole.Rects().size(), 1u);
}

TEST(Region, OffsetAndIntersects) {
  Region r = Region::Combine(Region::FromRect(0, 0, 2, 2), Region::FromRect(5, 5, 7, 7), RGN_OR);
  r.Offset(10, -5);
  EXPECT_EQ(r.Box(), (RECT{10, -5, 17, 2}));
  EXPECT_TRUE(r.Contains(10, -5));
  // After the move the parts are (10,-5)-(12,-3) and (15,0)-(17,2). This probe shares just the
  // pixel (16,1) with the second one.
  EXPECT_TRUE(r.Intersects(RECT{16, 1, 30, 30}));
  // The probe touches both parts at a corner but shares no pixel with either, and it lies inside
  // the bounding box, so testing the box alone would give the wrong answer.
  EXPECT_FALSE(r.Intersects(RECT{12, -3, 15, 0})) << "the gap between the parts";
}

TEST(Region, EllipseIsSymmetricAndInscribed) {
  const Region e = Region::FromEllipse(RECT{0, 0, 20, 10});
  EXPECT_EQ(e.Box(), (RECT{0, 0, 20, 10}));
  EXPECT_TRUE(e.Contains(10, 5));
  EXPECT_FALSE(e.Contains(0, 0));
  EXPECT_FALSE(e.Contains(19, 9));
  // Turning the 20 x 10 box by half a turn sends x to 19 - x and y to 9 - y, so a rounding bias
  // towards one side shows up here.
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 20; ++x) EXPECT_EQ(e.Contains(x, y), e.Contains(19 - x, 9 - y)) << x << "," << y;
  const int area = PixelCount(e);
  EXPECT_NEAR(area, 3.14159 * 10 * 5, 12);
}

TEST(Region, PolygonFillModes) {
  // A pentagram: the centre is inside by winding, outside by alternate filling.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
  // Left of (50,50) two edges cross the row, both going up: the winding number is 2, hence inside,
  // while an even count of crossings means outside. At (50,10) a single edge lies to the left, so
  // both modes agree.
  const Region alt = Region::FromPolygon(star, 5, ALTERNATE);
  const Region wind = Region::FromPolygon(star, 5, WINDING);
  EXPECT_FALSE(alt.Contains(50, 50));
  EXPECT_TRUE(wind.Contains(50, 50));
  EXPECT_TRUE(alt.Contains(50, 10));
  EXPECT_TRUE(wind.Contains(50, 10));
  EXPECT_EQ(Region::Combine(alt, wind, RGN_DIFF), Region()) << "alternate is a subset of winding";
}

TEST(Region, PolygonMatchesRectangleOnPixelEdges) {
  const POINT square[] = {{2, 3}, {8, 3}, {8, 9}, {2, 9}};
  EXPECT_EQ(Region::FromPolygon(square, 4, ALTERNATE), Region::FromRect(2, 3, 8, 9));
  const POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  const Region t = Region::FromPolygon(triangle, 3, WINDING);
  EXPECT_TRUE(t.Contains(0, 0));
  EXPECT_TRUE(t.Contains(0, 8));
  EXPECT_FALSE(t.Contains(0, 9)) << "the centre of the last row lies on the edge";
  // A pixel counts when its centre is inside, which here means x + y + 1 < 10. The rows hold 9, 8,
  // ... 1 pixels, 45 in all.
  EXPECT_EQ(PixelCount(t), 45);
  EXPECT_TRUE(Region::FromPolygon(triangle, 2, WINDING).IsEmpty());
}

TEST(RegionApi, HandlesCombineAndDelete) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateEllipticRgn(0, 0, 10, 10);
  // CombineRgn writes into an existing region, so the target is created empty first.
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(d, 0, 0));
  EXPECT_FALSE(PtInRegion(d, 5, 5));
  // RGN_COPY needs just the first source, so the second handle may be null.
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(d, a));
  EXPECT_EQ(OffsetRgn(d, 3, 4), SIMPLEREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(d, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{3, 4, 13, 14}));
  const RECT probe{12, 13, 20, 20};
  EXPECT_TRUE(RectInRegion(d, &probe));
  EXPECT_EQ(GetObjectType(d), OBJ_REGION);
  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a)) << "a deleted handle resolves to nothing";
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), ERROR);
  DeleteObject(b);
  DeleteObject(d);
}

}  // namespace
}  // namespace plat

#include "platform/draw/Gdi.h"

namespace plat {
namespace {

// Drawing calls between BeginPath and EndPath are recorded as an outline, and PathToRegion turns
// the finished path into a region the caller must delete. The conversion consumes the path, so a
// second call without a new path returns null.
TEST(Path, PolylineOutlineBecomesARegion) {
  HDC dc = CreateCompatibleDC(nullptr);
  const POINT outline[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  EXPECT_EQ(PathToRegion(dc), nullptr) << "no finished path";
  BeginPath(dc);
  Polyline(dc, outline, 5);
  EndPath(dc);
  HRGN r = PathToRegion(dc);
  ASSERT_NE(r, nullptr);
  HRGN square = CreateRectRgn(0, 0, 10, 10);
  EXPECT_TRUE(EqualRgn(r, square));
  DeleteObject(square);
  EXPECT_EQ(PathToRegion(dc), nullptr) << "the path is used up";
  // Two figures by MoveTo/LineTo, the inner one a hole by alternate filling.
  BeginPath(dc);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 20, 0);
  LineTo(dc, 20, 20);
  LineTo(dc, 0, 20);
  // MoveToEx starts a second figure, and neither figure is closed by a line of its own. Both run
  // the same way round, so winding mode would fill the inner square; the hole depends on the
  // context being in alternate mode.
  MoveToEx(dc, 5, 5, nullptr);
  LineTo(dc, 15, 5);
  LineTo(dc, 15, 15);
  LineTo(dc, 5, 15);
  EndPath(dc);
  HRGN holed = PathToRegion(dc);
  EXPECT_TRUE(PtInRegion(holed, 1, 1));
  EXPECT_FALSE(PtInRegion(holed, 10, 10));
  DeleteObject(r);
  DeleteObject(holed);
  DeleteDC(dc);
}

}  // namespace
}  // namespace plat
