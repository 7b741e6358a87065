/*
 * Puts a decoded picture on a device context by one of two routes. DrawPicture first turns away
 * empty sizes and pixel buffers that are too short, then gives an opaque picture to StretchDIBits.
 * A picture with transparency is cut to the visible part and goes to BlendPicture, which copies
 * the present pixels into a 32-bit memory bitmap, mixes the picture in and copies the result back.
 * SourcePixel has no bounds tests of its own, so it depends on those earlier checks.
 */
#include "platform/draw/PictureDraw.h"

#include <algorithm>

#include "platform/draw/Gdi.h"
#include "platform/draw/GdiObject.h"
#include "platform/draw/RectFunctions.h"

namespace plat {

namespace {

// The colour and coverage (0..255) of a source pixel, its row counted from the top.
void SourcePixel(const Picture& picture, int sx, int sy, BYTE& r, BYTE& g, BYTE& b, int& alpha) {
  // Rows are stored bottom-up: with a height of 10, sy 0 reads stored row 9.
  const BYTE* row = picture.bits.data() + static_cast<std::size_t>(picture.height - 1 - sy) * picture.Stride();
  if (picture.bitsPerPixel == 8) {
    const BYTE index = row[sx];
    alpha = index == picture.transparentIndex ? 0 : 255;
    // An index past the colour table gives black instead of a read outside the table.
    const RGBQUAD c = index < picture.colors.size() ? picture.colors[index] : RGBQUAD{};
    r = c.rgbRed;
    g = c.rgbGreen;
    b = c.rgbBlue;
    return;
  }
  const int bytes = picture.bitsPerPixel / 8;
  const BYTE* p = row + static_cast<std::size_t>(sx) * bytes;
  b = p[0];
  g = p[1];
  r = p[2];
  alpha = bytes == 4 ? p[3] : 255;
}

void BlendPicture(HDC hdc, const Picture& picture, const RECT& dest, const RECT& part) {
  const int w = part.right - part.left;
  const int h = part.bottom - part.top;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = w;
  // The negative height makes the bitmap top-down, so row y of the pixels matches row part.top + y
  // of the device.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return;
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, hdc, part.left, part.top, SRCCOPY);
  const int dw = dest.right - dest.left;
  const int dh = dest.bottom - dest.top;
  BYTE* pixels = static_cast<BYTE*>(bits);
  for (int y = 0; y < h; ++y) {
    // Since part lies inside dest, the result stays within 0..height-1. A picture 50 rows high
    // drawn 100 high at top 20 gives device row 60 source row 40 * 50 / 100 = 20.
    const int sy = static_cast<int>(static_cast<long long>(part.top + y - dest.top) * picture.height / dh);
    BYTE* out = pixels + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, out += 4) {
      const int sx = static_cast<int>(static_cast<long long>(part.left + x - dest.left) * picture.width / dw);
      BYTE r, g, b;
      int alpha;
      SourcePixel(picture, sx, sy, r, g, b, alpha);
      if (alpha == 0) continue;
      // The source colour is not premultiplied: blue 200 at alpha 128 over 100 gives (25600 +
      // 12700) / 255 = 150.
      out[0] = static_cast<BYTE>((b * alpha + out[0] * (255 - alpha)) / 255);
      out[1] = static_cast<BYTE>((g * alpha + out[1] * (255 - alpha)) / 255);
      out[2] = static_cast<BYTE>((r * alpha + out[2] * (255 - alpha)) / 255);
    }
  }
  BitBlt(hdc, part.left, part.top, w, h, memory, 0, 0, SRCCOPY);
  // A bitmap can't be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace

bool HasTransparency(const Picture& picture) {
  if (picture.bitsPerPixel == 8) return picture.transparentIndex >= 0;
  if (picture.bitsPerPixel != 32) return false;
  for (std::size_t i = 3; i < picture.bits.size(); i += 4) {
    if (picture.bits[i] != 255) return true;
  }
  return false;
}

void DrawPicture(HDC hdc, const Picture& picture, int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return;
  const std::size_t needed = static_cast<std::size_t>(picture.Stride()) * static_cast<std::size_t>(picture.height);
  if (picture.bits.size() < needed) return;
  if (!HasTransparency(picture)) {
    const bool shrinking = width < picture.width || height < picture.height;
    const int oldMode = SetStretchBltMode(hdc, shrinking ? HALFTONE : COLORONCOLOR);
    std::vector<BYTE> block;
    StretchDIBits(hdc, x, y, width, height, 0, 0, picture.width, picture.height, picture.bits.data(),
                  picture.Info(block), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(hdc, oldMode);
    return;
  }
  const RECT dest{x, y, x + width, y + height};
  RECT clip{};
  GetClipBox(hdc, &clip);
  RECT part{};
  if (!IntersectRect(&part, &dest, &clip)) return;
  BlendPicture(hdc, picture, dest, part);
}

}  // namespace plat
