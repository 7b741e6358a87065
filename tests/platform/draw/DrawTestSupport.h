// Small helpers shared by the drawing tests: DIB sections in memory DCs.
#pragma once

#include <vector>

#include "platform/draw/DrawObjects.h"
#include "platform/draw/Gdi.h"

namespace plat::test {

struct Dib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  BYTE* bits = nullptr;

  Dib(int width, int height, int bpp, bool topDown, const std::vector<RGBQUAD>& colors = {}) {
    std::vector<BYTE> block(40 + 256 * 4, 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = topDown ? -height : height;
    info->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) info->bmiColors[i] = colors[i];
    dc = CreateCompatibleDC(nullptr);
    void* b = nullptr;
    bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &b, nullptr, 0);
    bits = static_cast<BYTE*>(b);
    old = SelectObject(dc, bitmap);
  }
  ~Dib() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Surface& surface() { return *SurfaceOf(bitmap); }
};

// A grey ramp palette with a few pure colours at known places.
inline std::vector<RGBQUAD> TestColors() {
  std::vector<RGBQUAD> c(256);
  for (int i = 0; i < 256; ++i) c[static_cast<std::size_t>(i)] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  c[1] = RGBQUAD{0, 0, 255, 0};   // red
  c[2] = RGBQUAD{0, 255, 0, 0};   // green
  c[3] = RGBQUAD{255, 0, 0, 0};   // blue
  return c;
}

}  // namespace plat::test
