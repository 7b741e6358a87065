/*
 * Clips a destination rectangle, moves the source start by what was cut, then walks the rows and
 * writes converted pixels. SetPalette comes first: it fills the colour table and makes the GDI
 * palette. BuildInverseTable comes second: it fills the process-wide 5-5-5 table and turns the
 * colour table into 32-bit pixels. Convert32To8 and Reduce32To8 need that second step, as does
 * Scale8To32 for its byte order, while ScaleNearest32To8 needs only the first.
 */
#include "framework/drawing/TPixelConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "framework/drawing/NearestColourTable.h"
#include "platform/draw/Gdi.h"

namespace {

// One table for the whole process, shared by the converters. It starts as zeros, so a lookup
// before BuildInverseTable has run gives index 0.
std::array<BYTE, 32768>& InverseTable() {
  static std::array<BYTE, 32768> table{};
  return table;
}

std::once_flag g_inverseBuilt;

inline BYTE* Row(BYTE* bits, int stride, int y) { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
inline const BYTE* Row(const BYTE* bits, int stride, int y) { return bits + static_cast<std::ptrdiff_t>(y) * stride; }

struct Stepping {
  long long stepX, stepY, accX0, accY0;
};

// 16.16 steps through the source for each destination pixel; a clipped start
// begins the accumulators where the unclipped walk would be.
Stepping StepsFor(const RECT& dstFull, const RECT& dst, const RECT& src) {
  // At least 1, so an empty destination rectangle does not divide by zero.
  const int dw = std::max<LONG>(1, dstFull.right - dstFull.left), dh = std::max<LONG>(1, dstFull.bottom - dstFull.top);
  Stepping s;
  // 100 source pixels over 300 give 6553600 / 300 = 21845 per pixel. Rounding down keeps the last
  // pixel inside the source: 299 * 21845 >> 16 = 99.
  s.stepX = (static_cast<long long>(src.right - src.left) << 16) / dw;
  s.stepY = (static_cast<long long>(src.bottom - src.top) << 16) / dh;
  // Cutting 10 pixels off the left at 21845 per pixel starts the walk at 218450, which is source
  // column 3.
  s.accX0 = (dst.left - dstFull.left) * s.stepX;
  s.accY0 = (dst.top - dstFull.top) * s.stepY;
  return s;
}

}  // namespace

TPixelConverter::TPixelConverter() = default;

TPixelConverter::~TPixelConverter() {
  if (m_hPalette) plat::DeleteObject(m_hPalette);
}

const BYTE* TPixelConverter::Inverse() { return InverseTable().data(); }

void TPixelConverter::SetPalette(const plat::PALETTEENTRY* entries) {
  if (!entries) return;
  // LOGPALETTE already holds one entry, so 255 more make room for 256.
  std::vector<BYTE> block(sizeof(plat::LOGPALETTE) + 255 * sizeof(plat::PALETTEENTRY));
  auto* lp = reinterpret_cast<plat::LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const plat::PALETTEENTRY& e = entries[i];
    m_palette[static_cast<std::size_t>(i)] = RGB(e.peRed, e.peGreen, e.peBlue);
    lp->palPalEntry[i] = plat::PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
  }
  // The entries are COLORREFs again, so BuildInverseTable has to run once more before Scale8To32
  // can write them as pixels.
  m_bEntriesSwapped = false;
  if (m_hPalette) plat::DeleteObject(m_hPalette);
  m_hPalette = plat::CreatePalette(lp);
}

COLORREF TPixelConverter::GetPaletteColor(int index) const {
  const DWORD e = GetPaletteEntry(index);
  if (!m_bEntriesSwapped) return e & 0x00FFFFFF;
  return RGB((e >> 16) & 0xFF, (e >> 8) & 0xFF, e & 0xFF);
}

void TPixelConverter::BuildInverseTable() {
  // Runs before the swap below, while m_palette still holds COLORREFs. The table follows the
  // palette of whichever converter gets here first; later palettes do not change it.
  std::call_once(g_inverseBuilt, [this] { BuildNearestColourTable(m_palette, InverseTable()); });
  if (!m_bEntriesSwapped) {
    // Red and blue change places and the top byte becomes 2: RGB(10, 20, 30), stored as
    // 0x001E140A, becomes 0x020A141E. The flag keeps a second call from swapping them back.
    for (DWORD& e : m_palette) e = (e & 0xFF) << 16 | (e & 0xFF00) | ((e >> 16) & 0xFF) | 0x02000000u;
    m_bEntriesSwapped = true;
  }
}

// Trims dst to the clip rectangle and moves src by the pixels cut off the left and top; false
// means nothing is left to draw. With dst.left -10, clip left 0 and src.x 5, the copy starts at
// column 0 from source column 15. Buffer sizes are not known here, so the caller must see that the
// clipped area lies inside both buffers.
bool TPixelConverter::Clip(RECT& dst, POINT& src) const {
  const RECT full = dst;
  dst.left = std::max(dst.left, m_rcClip.left);
  dst.top = std::max(dst.top, m_rcClip.top);
  dst.right = std::min(dst.right, m_rcClip.right);
  dst.bottom = std::min(dst.bottom, m_rcClip.bottom);
  src.x += dst.left - full.left;
  src.y += dst.top - full.top;
  return dst.right > dst.left && dst.bottom > dst.top;
}

void TPixelConverter::Convert32To8(const RECT& dstIn, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride,
                                   int srcStride) {
  RECT dst = dstIn;
  if (!Clip(dst, src)) return;
  const BYTE* inv = Inverse();
  const int w = dst.right - dst.left;
  for (int y = 0; y < dst.bottom - dst.top; ++y) {
    const BYTE* s = Row(srcBits, srcStride, src.y + y) + src.x * 4;
    BYTE* d = Row(dstBits, dstStride, dst.top + y) + dst.left;
    for (int x = 0; x < w; ++x, s += 4) {
      DWORD p;  // blue, green, red, x as one little-endian word
      std::memcpy(&p, s, 4);
      // Keeps the top five bits of each channel and packs them as red, green, blue. Red 255, green
      // 128, blue 8 give 31, 16 and 1, so the index is 31744 + 512 + 1 = 32257.
      d[x] = inv[((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F)];
    }
  }
}

void TPixelConverter::Convert32To24(const RECT& dstIn, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride,
                                    int srcStride) {
  RECT dst = dstIn;
  if (!Clip(dst, src)) return;
  const int w = dst.right - dst.left;
  for (int y = 0; y < dst.bottom - dst.top; ++y) {
    const BYTE* s = Row(srcBits, srcStride, src.y + y) + src.x * 4;
    BYTE* d = Row(dstBits, dstStride, dst.top + y) + dst.left * 3;
    // Blue, green and red keep their order; the fourth source byte is dropped.
    for (int x = 0; x < w; ++x) std::memcpy(d + x * 3, s + x * 4, 3);
  }
}

void TPixelConverter::Reduce32To8(const RECT& dstIn, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride,
                                  int srcStride) {
  RECT dst = dstIn;
  const RECT full = dst;
  if (!Clip(dst, src)) return;
  // Each destination pixel covers two source pixels in each direction.
  src.x += dst.left - full.left;
  // Clip has already added the cut once. Adding it again makes two source pixels per destination
  // pixel, so 3 rows cut skip 6 source rows.
  src.y += dst.top - full.top;
  const BYTE* inv = Inverse();
  for (int y = 0; y < dst.bottom - dst.top; ++y) {
    const BYTE* s0 = Row(srcBits, srcStride, src.y + 2 * y) + src.x * 4;
    const BYTE* s1 = Row(srcBits, srcStride, src.y + 2 * y + 1) + src.x * 4;
    BYTE* d = Row(dstBits, dstStride, dst.top + y) + dst.left;
    for (int x = 0; x < dst.right - dst.left; ++x, s0 += 8, s1 += 8) {
      // One shift by 5 both averages the four bytes (by 4) and reduces the result to five bits (by
      // 8). The largest sum, 1020, gives 31, so the index stays within the table.
      const int b = (s0[0] + s0[4] + s1[0] + s1[4]) >> 5;
      const int g = (s0[1] + s0[5] + s1[1] + s1[5]) >> 5;
      const int r = (s0[2] + s0[6] + s1[2] + s1[6]) >> 5;
      d[x] = inv[(r << 10) | (g << 5) | b];
    }
  }
}

void TPixelConverter::Reduce32To24(const RECT& dstIn, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride,
                                   int srcStride) {
  RECT dst = dstIn;
  const RECT full = dst;
  if (!Clip(dst, src)) return;
  src.x += dst.left - full.left;
  src.y += dst.top - full.top;
  for (int y = 0; y < dst.bottom - dst.top; ++y) {
    const BYTE* s0 = Row(srcBits, srcStride, src.y + 2 * y) + src.x * 4;
    const BYTE* s1 = Row(srcBits, srcStride, src.y + 2 * y + 1) + src.x * 4;
    BYTE* d = Row(dstBits, dstStride, dst.top + y) + dst.left * 3;
    // Shifted by 2 only, because 24-bit output keeps all eight bits of the average: 10, 20, 30 and
    // 41 give 101 >> 2 = 25.
    for (int x = 0; x < dst.right - dst.left; ++x, s0 += 8, s1 += 8, d += 3)
      for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>((s0[c] + s0[c + 4] + s1[c] + s1[c + 4]) >> 2);
  }
}

// Asks GDI for the nearest entry pixel by pixel instead of using the 5-5-5 table, so the full
// eight bits of each channel are matched, at the cost of a call per pixel.
void TPixelConverter::ScaleNearest32To8(const RECT& dstIn, const RECT& src, BYTE* dstBits, const BYTE* srcBits,
                                        int dstStride, int srcStride) {
  RECT dst = dstIn;
  // Clip needs an origin to move, but here the cut is carried by the starting accumulators, so the
  // moved point is ignored.
  POINT unused{0, 0};
  if (!Clip(dst, unused)) return;
  const Stepping st = StepsFor(dstIn, dst, src);
  long long accY = st.accY0;
  for (int y = dst.top; y < dst.bottom; ++y, accY += st.stepY) {
    const BYTE* srow = Row(srcBits, srcStride, src.top + static_cast<int>(accY >> 16));
    BYTE* d = Row(dstBits, dstStride, y);
    long long accX = st.accX0;
    for (int x = dst.left; x < dst.right; ++x, accX += st.stepX) {
      const BYTE* p = srow + (src.left + static_cast<int>(accX >> 16)) * 4;
      d[x] = static_cast<BYTE>(plat::GetNearestPaletteIndex(m_hPalette, RGB(p[2], p[1], p[0])));
    }
  }
}

// Writes palette entries straight out as pixels. Before BuildInverseTable has swapped them, red
// sits in the lowest byte and would land where a 32-bit pixel has blue.
void TPixelConverter::Scale8To32(const RECT& dstIn, const RECT& src, BYTE* dstBits, const BYTE* srcBits,
                                 int dstStride, int srcStride) {
  RECT dst = dstIn;
  POINT unused{0, 0};
  if (!Clip(dst, unused)) return;
  const Stepping st = StepsFor(dstIn, dst, src);
  long long accY = st.accY0;
  for (int y = dst.top; y < dst.bottom; ++y, accY += st.stepY) {
    const BYTE* srow = Row(srcBits, srcStride, src.top + static_cast<int>(accY >> 16));
    DWORD* d = reinterpret_cast<DWORD*>(Row(dstBits, dstStride, y));
    long long accX = st.accX0;
    for (int x = dst.left; x < dst.right; ++x, accX += st.stepX)
      d[x] = m_palette[srow[src.left + static_cast<int>(accX >> 16)]];
  }
}

// Moves whole pixels, so the fourth byte survives the scaling.
void TPixelConverter::Scale32To32(const RECT& dstIn, const RECT& src, BYTE* dstBits, const BYTE* srcBits,
                                  int dstStride, int srcStride) {
  RECT dst = dstIn;
  POINT unused{0, 0};
  if (!Clip(dst, unused)) return;
  const Stepping st = StepsFor(dstIn, dst, src);
  long long accY = st.accY0;
  for (int y = dst.top; y < dst.bottom; ++y, accY += st.stepY) {
    const BYTE* srow = Row(srcBits, srcStride, src.top + static_cast<int>(accY >> 16));
    BYTE* d = Row(dstBits, dstStride, y);
    long long accX = st.accX0;
    for (int x = dst.left; x < dst.right; ++x, accX += st.stepX)
      std::memcpy(d + x * 4, srow + (src.left + static_cast<int>(accX >> 16)) * 4, 4);
  }
}

// Each row goes over in one memcpy, so source and destination rows must not overlap.
void TPixelConverter::Copy32(const RECT& dstIn, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride,
                             int srcStride) {
  RECT dst = dstIn;
  if (!Clip(dst, src)) return;
  for (int y = 0; y < dst.bottom - dst.top; ++y)
    std::memcpy(Row(dstBits, dstStride, dst.top + y) + dst.left * 4, Row(srcBits, srcStride, src.y + y) + src.x * 4,
                static_cast<std::size_t>(dst.right - dst.left) * 4);
}

void TPixelConverter::Scale24To32(const RECT& dstIn, const RECT& src, BYTE* dstBits, const BYTE* srcBits,
                                  int dstStride, int srcStride) {
  RECT dst = dstIn;
  POINT unused{0, 0};
  if (!Clip(dst, unused)) return;
  const Stepping st = StepsFor(dstIn, dst, src);
  long long accY = st.accY0;
  for (int y = dst.top; y < dst.bottom; ++y, accY += st.stepY) {
    const BYTE* srow = Row(srcBits, srcStride, src.top + static_cast<int>(accY >> 16));
    DWORD* d = reinterpret_cast<DWORD*>(Row(dstBits, dstStride, y));
    long long accX = st.accX0;
    for (int x = dst.left; x < dst.right; ++x, accX += st.stepX) {
      // Source bytes are blue, green, red; the 32-bit pixel keeps that byte order.
      const BYTE* p = srow + (src.left + static_cast<int>(accX >> 16)) * 3;
      // The top byte ends up 0 here, whereas swapped palette entries carry 2 there.
      d[x] = static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
    }
  }
}
