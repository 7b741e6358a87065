// The video-for-windows DIB drawing calls: a DIB onto a device context, 1:1 or
// stretched, with an optional palette.
#pragma once

#include "platform/draw/GdiTypes.h"

namespace plat {

using HDRAWDIB = void*;
inline constexpr UINT DDF_HALFTONE = 0x1000;

HDRAWDIB DrawDibOpen();
BOOL DrawDibClose(HDRAWDIB hdd);
BOOL DrawDibSetPalette(HDRAWDIB hdd, HPALETTE palette);
UINT DrawDibRealize(HDRAWDIB hdd, HDC hdc, BOOL background);
// A destination width or height of -1 takes the source's; a source size of -1 the whole picture.
BOOL DrawDibDraw(HDRAWDIB hdd, HDC hdc, int x, int y, int dx, int dy, const BITMAPINFOHEADER* header,
                 const void* bits, int sx, int sy, int sdx, int sdy, UINT flags);

}  // namespace plat
