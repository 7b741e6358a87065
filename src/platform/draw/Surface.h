// A block of pixels of 1, 8, 24 or 32 bits, rows padded to 4 bytes, stored
// top-down or bottom-up, with a colour table for the indexed depths. Either owns
// its memory or views memory that belongs to someone else (a picture's bits).
// Coordinates are always visual: row 0 is the top line of the picture.
//
// Pixel values: an index for 1 and 8 bits, 0x00RRGGBB for 24 and 32 bits (the
// byte order blue, green, red in memory).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/GdiTypes.h"

namespace plat {

class Surface {
 public:
  Surface() = default;
  // Owned, zero-filled memory.
  Surface(int width, int height, int bitsPerPixel, bool topDown);
  // A view over memory that stays owned by the caller.
  Surface(int width, int height, int bitsPerPixel, bool topDown, void* bits, int stride);

  static int StrideFor(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int BitsPerPixel() const { return m_bpp; }
  int Stride() const { return m_stride; }
  bool TopDown() const { return m_topDown; }
  bool Indexed() const { return m_bpp <= 8; }
  BYTE* Bits() { return m_bits; }
  const BYTE* Bits() const { return m_bits; }
  std::size_t ImageSize() const { return static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(m_height); }

  BYTE* Row(int y) { return m_bits + static_cast<std::ptrdiff_t>(MemoryRow(y)) * m_stride; }
  const BYTE* Row(int y) const { return m_bits + static_cast<std::ptrdiff_t>(MemoryRow(y)) * m_stride; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  std::vector<RGBQUAD>& ColorTable() { return m_colors; }
  const std::vector<RGBQUAD>& ColorTable() const { return m_colors; }
  void SetColorTable(const RGBQUAD* colors, int count);

  DWORD Value(int x, int y) const;
  void SetValue(int x, int y, DWORD value);
  COLORREF ColorAt(int x, int y) const { return ColorOf(Value(x, y)); }
  // The pixel value that shows the colour best: the exact or nearest table entry
  // (lowest index among equals) for indexed surfaces.
  DWORD ValueOf(COLORREF rgb) const;
  COLORREF ColorOf(DWORD value) const;

  // Fills a visual rectangle, already clipped by the caller, with a pixel value.
  void FillSpan(int x0, int x1, int y, DWORD value);

 private:
  int MemoryRow(int y) const { return m_topDown ? y : m_height - 1 - y; }

  int m_width = 0;
  int m_height = 0;
  int m_bpp = 32;
  int m_stride = 0;
  bool m_topDown = true;
  std::vector<BYTE> m_storage;
  BYTE* m_bits = nullptr;
  std::vector<RGBQUAD> m_colors;
};

// Nearest entry of a colour table by squared RGB distance, lowest index among equals.
int NearestColorIndex(const RGBQUAD* colors, int count, COLORREF rgb);

}  // namespace plat
