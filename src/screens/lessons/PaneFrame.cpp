/*
 * Draws a border by framing a rectangle and growing it a pixel per ring, so width 3 reaches two
 * pixels outside rc.
 */
#include "screens/lessons/PaneFrame.h"

#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"

void DrawPaneFrame(plat::CDC* dc, const RECT& rc, int width, COLORREF color) {
  if (!dc || width <= 0) return;
  HBRUSH brush = plat::CreateSolidBrush(color);
  RECT ring = rc;
  for (int i = 0; i < width; ++i) {
    plat::FrameRect(*dc, &ring, brush);
    plat::InflateRect(&ring, 1, 1);
  }
  plat::DeleteObject(brush);
}
