/*
 * An HDRAWDIB is a small heap state that remembers one palette handle. DrawDibDraw selects that
 * palette for the call, stretches the picture and puts the DC's settings back; it also works with
 * a null state.
 */
#include "platform/draw/DrawDib.h"

#include <memory>

#include "platform/draw/Gdi.h"

namespace plat {

namespace {

struct DrawDibState {
  HPALETTE palette = nullptr;
};

}  // namespace

HDRAWDIB DrawDibOpen() { return new DrawDibState; }

BOOL DrawDibClose(HDRAWDIB hdd) {
  // Frees just the state; the palette stays with whoever created it.
  delete static_cast<DrawDibState*>(hdd);
  return TRUE;
}

BOOL DrawDibSetPalette(HDRAWDIB hdd, HPALETTE palette) {
  if (!hdd) return FALSE;
  static_cast<DrawDibState*>(hdd)->palette = palette;
  return TRUE;
}

UINT DrawDibRealize(HDRAWDIB hdd, HDC hdc, BOOL background) {
  auto* s = static_cast<DrawDibState*>(hdd);
  if (!s || !s->palette) return 0;
  SelectPalette(hdc, s->palette, background);
  return RealizePalette(hdc);
}

BOOL DrawDibDraw(HDRAWDIB hdd, HDC hdc, int x, int y, int dx, int dy, const BITMAPINFOHEADER* header,
                 const void* bits, int sx, int sy, int sdx, int sdy, UINT flags) {
  if (!header || !bits) return FALSE;
  auto* state = static_cast<DrawDibState*>(hdd);
  const int width = header->biWidth;
  // A negative biHeight marks a top-down picture, so its size is the absolute value.
  const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // Source sizes come first because the destination defaults copy them: a 320 x 240 picture with
  // four -1 sizes draws 320 x 240.
  if (sdx < 0) sdx = width;
  if (sdy < 0) sdy = height;
  if (dx < 0) dx = sdx;
  if (dy < 0) dy = sdy;
  HPALETTE old = nullptr;
  if (state && state->palette) old = SelectPalette(hdc, state->palette, TRUE);
  const int oldMode = SetStretchBltMode(hdc, (flags & DDF_HALFTONE) ? HALFTONE : COLORONCOLOR);
  const int drawn = StretchDIBits(hdc, x, y, dx, dy, sx, sy, sdx, sdy, bits, reinterpret_cast<const BITMAPINFO*>(header),
                                  DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(hdc, oldMode);
  if (old) SelectPalette(hdc, old, TRUE);
  return drawn ? TRUE : FALSE;
}

}  // namespace plat
