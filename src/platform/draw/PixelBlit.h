// The one pixel pipeline under every blit: a source rectangle of a surface onto a
// device context's target, scaled (nearest or box-filtered), mirrored by negative
// sizes, converted between depths and combined by a ternary raster operation.
#pragma once

#include "platform/draw/DeviceContext.h"

namespace plat {

struct BlitSourceInfo {
  const Surface* surface = nullptr;
  bool monochromeDdb = false;
  COLORREF backColor = RGB(255, 255, 255);  // the source DC's background (colour to mono)
};

// Rectangles are x, y, width, height; a negative width or height mirrors, running
// from x (or y) backwards with x itself included, as the platform's stretch does.
// Returns false when nothing could be drawn (no target, or a source is needed and missing).
bool BlitPixels(DeviceContext& dest, int x, int y, int width, int height, const BlitSourceInfo& source, int sx,
                int sy, int sw, int sh, DWORD rop);

// The ternary raster operation `code` (bits 16-23 of a ROP) on pattern, source and destination bits.
DWORD ApplyRop3(BYTE code, DWORD pattern, DWORD source, DWORD dest);

}  // namespace plat
