/*
 * Draws filled shapes, a frame and centred text on one small surface and compares every pixel with
 * a stored picture, so a change in any of these drawing routines shows up as differing pixels.
 */
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "GoldenImage.h"
#include "platform/draw/TextApi.h"

namespace plat {
namespace {

TEST(Golden, ShapesAndText) {
  test::Dib d(64, 48, 32, true);
  const RECT all{0, 0, 64, 48};
  HBRUSH back = CreateSolidBrush(RGB(240, 240, 200));
  FillRect(d.dc, &all, back);
  HBRUSH blue = CreateSolidBrush(RGB(30, 60, 200));
  HPEN red = CreatePen(PS_SOLID, 2, RGB(200, 30, 30));
  HGDIOBJ oldBrush = SelectObject(d.dc, blue);
  HGDIOBJ oldPen = SelectObject(d.dc, red);
  Ellipse(d.dc, 4, 4, 30, 24);
  const POINT tri[] = {{36, 22}, {60, 22}, {48, 4}};
  Polygon(d.dc, tri, 3);
  const RECT frame{2, 28, 62, 46};
  Draw3dRect(d.dc, &frame, RGB(255, 255, 255), RGB(90, 90, 90));
  LOGFONTW lf;
  // A negative height asks for the character height, here 12 pixels, and not for the height of the
  // whole cell.
  lf.lfHeight = -12;
  wcscpy(lf.lfFaceName, L"Arial");
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(d.dc, font);
  SetBkMode(d.dc, TRANSPARENT);
  SetTextColor(d.dc, RGB(0, 0, 0));
  RECT text{2, 28, 62, 46};
  DrawTextW(d.dc, L"Orvalis", -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  EXPECT_TRUE(test::MatchesGolden(d.surface(), "shapes-and-text"));
  // The old objects go back first, so that nothing being deleted is still selected.
  SelectObject(d.dc, oldFont);
  SelectObject(d.dc, oldPen);
  SelectObject(d.dc, oldBrush);
  DeleteObject(font);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(back);
}

}  // namespace
}  // namespace plat
