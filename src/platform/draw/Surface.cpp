/*
 * Stores and reads single pixels at each depth and translates between pixel values and colours. A
 * caller turns a colour into a value once with ValueOf, then writes it with SetValue or FillSpan;
 * Value and ColorOf go the other way. Row maps the visual line to its place in memory, so nothing
 * here depends on the storage order. Coordinates are not checked: callers must clip first.
 */
#include "platform/draw/Surface.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// One bit gives black and white. The other indexed depths get 2^bpp zeroed entries, all black
// until SetColorTable fills them; deeper surfaces have no table.
std::vector<RGBQUAD> DefaultTable(int bpp) {
  if (bpp == 1) return {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  if (bpp <= 8) return std::vector<RGBQUAD>(static_cast<std::size_t>(1) << bpp);
  return {};
}

}  // namespace

int NearestColorIndex(const RGBQUAD* colors, int count, COLORREF rgb) {
  const int r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  int best = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is always
  // taken. An empty table gives index 0.
  int bestDistance = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

Surface::Surface(int width, int height, int bitsPerPixel, bool topDown)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_bpp(bitsPerPixel),
      m_stride(StrideFor(std::max(width, 0), bitsPerPixel)),
      m_topDown(topDown),
      m_colors(DefaultTable(bitsPerPixel)) {
  // ImageSize needs the stride and height set above. A 24-bit row of 5 pixels is 120 bits, padded
  // to 16 bytes.
  m_storage.assign(ImageSize(), 0);
  m_bits = m_storage.data();
}

Surface::Surface(int width, int height, int bitsPerPixel, bool topDown, void* bits, int stride)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_bpp(bitsPerPixel),
      m_stride(stride),
      m_topDown(topDown),
      m_bits(static_cast<BYTE*>(bits)),
      m_colors(DefaultTable(bitsPerPixel)) {}

void Surface::SetColorTable(const RGBQUAD* colors, int count) {
  if (!Indexed() || !colors) return;
  // Surplus colours are dropped, and a shorter list leaves the rest of the table as it was.
  const int n = std::min<int>(count, static_cast<int>(m_colors.size()));
  std::copy(colors, colors + n, m_colors.begin());
}

DWORD Surface::Value(int x, int y) const {
  const BYTE* row = Row(y);
  switch (m_bpp) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    case 8: return row[x];
    case 24: {
      const BYTE* p = row + x * 3;
      return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16);
    }
    default: {
      DWORD v;
      std::memcpy(&v, row + x * 4, 4);
      // The fourth byte is cleared so that the result compares equal to what ValueOf gives.
      return v & 0x00FFFFFF;
    }
  }
}

void Surface::SetValue(int x, int y, DWORD value) {
  BYTE* row = Row(y);
  switch (m_bpp) {
    case 1: {
      const BYTE bit = static_cast<BYTE>(0x80 >> (x & 7));
      if (value & 1) row[x >> 3] |= bit;
      else row[x >> 3] &= static_cast<BYTE>(~bit);
      break;
    }
    case 4: {
      BYTE& b = row[x >> 1];
      b = (x & 1) ? static_cast<BYTE>((b & 0xF0) | (value & 0x0F)) : static_cast<BYTE>((b & 0x0F) | ((value & 0x0F) << 4));
      break;
    }
    case 8: row[x] = static_cast<BYTE>(value); break;
    case 24: {
      BYTE* p = row + x * 3;
      p[0] = static_cast<BYTE>(value);
      p[1] = static_cast<BYTE>(value >> 8);
      p[2] = static_cast<BYTE>(value >> 16);
      break;
    }
    default: {
      const DWORD v = value & 0x00FFFFFF;
      std::memcpy(row + x * 4, &v, 4);
    }
  }
}

DWORD Surface::ValueOf(COLORREF rgb) const {
  if (Indexed()) return static_cast<DWORD>(NearestColorIndex(m_colors.data(), static_cast<int>(m_colors.size()), rgb));
  return static_cast<DWORD>(GetBValue(rgb)) | (static_cast<DWORD>(GetGValue(rgb)) << 8) |
         (static_cast<DWORD>(GetRValue(rgb)) << 16);
}

COLORREF Surface::ColorOf(DWORD value) const {
  if (Indexed()) {
    if (value >= m_colors.size()) return 0;
    const RGBQUAD& q = m_colors[value];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
  }
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// x1 is exclusive: 2 and 5 fill pixels 2, 3 and 4.
void Surface::FillSpan(int x0, int x1, int y, DWORD value) {
  if (x1 <= x0) return;
  BYTE* row = Row(y);
  if (m_bpp == 8) {
    std::memset(row + x0, static_cast<int>(value & 0xFF), static_cast<std::size_t>(x1 - x0));
  } else if (m_bpp == 32) {
    const DWORD v = value & 0x00FFFFFF;
    DWORD* p = reinterpret_cast<DWORD*>(row) + x0;
    std::fill(p, p + (x1 - x0), v);
  } else {
    for (int x = x0; x < x1; ++x) SetValue(x, y, value);
  }
}

}  // namespace plat
