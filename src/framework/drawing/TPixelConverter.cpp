#include "framework/drawing/TPixelConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/draw/Gdi.h"

namespace {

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
  const int dw = std::max<LONG>(1, dstFull.right - dstFull.left), dh = std::max<LONG>(1, dstFull.bottom - dstFull.top);
  Stepping s;
  s.stepX = (static_cast<long long>(src.right - src.left) << 16) / dw;
  s.stepY = (static_cast<long long>(src.bottom - src.top) << 16) / dh;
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
  std::vector<BYTE> block(sizeof(plat::LOGPALETTE) + 255 * sizeof(plat::PALETTEENTRY));
  auto* lp = reinterpret_cast<plat::LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const plat::PALETTEENTRY& e = entries[i];
    m_palette[static_cast<std::size_t>(i)] = RGB(e.peRed, e.peGreen, e.peBlue);
    lp->palPalEntry[i] = plat::PALETTEENTRY{e.peRed, e.peGreen, e.peBlue, 0};
  }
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
  std::call_once(g_inverseBuilt, [this] {
    // The nearest entry by Euclidean distance in 5-5-5 space, the first of equals. Squared integer
    // distances order exactly as the distances do (they are at most 3 * 31 * 31), so no root is taken.
    // The cube is cut into boxes of 4 x 4 x 4 cells. An entry whose nearest point of a box is
    // further than some entry's furthest point can be nobody's answer inside it, nor tie with one,
    // so each cell looks only at its box's remaining entries, nearest box distance first, and stops
    // at the first that lies further from the box than the best answer lies from the cell.
    constexpr int kSide = 4;
    std::array<std::array<int, 3>, 256> rgb{};
    for (std::size_t j = 0; j < 256; ++j) {
      const COLORREF c = m_palette[j];
      rgb[j] = {GetRValue(c) >> 3, GetGValue(c) >> 3, GetBValue(c) >> 3};
    }
    auto& table = InverseTable();
    std::vector<int> candidates;
    candidates.reserve(256);
    for (int r0 = 0; r0 < 32; r0 += kSide) {
      for (int g0 = 0; g0 < 32; g0 += kSide) {
        for (int b0 = 0; b0 < 32; b0 += kSide) {
          const std::array<int, 3> lo{r0, g0, b0};
          std::array<int, 256> nearest{};
          int bound = 1 << 30;
          for (std::size_t j = 0; j < 256; ++j) {
            int dMin = 0, dMax = 0;
            for (std::size_t a = 0; a < 3; ++a) {
              const int v = rgb[j][a], low = lo[a], high = lo[a] + kSide - 1;
              const int below = v < low ? low - v : (v > high ? v - high : 0);
              const int across = std::max(std::abs(v - low), std::abs(v - high));
              dMin += below * below;
              dMax += across * across;
            }
            nearest[j] = dMin;
            bound = std::min(bound, dMax);
          }
          candidates.clear();
          for (int j = 0; j < 256; ++j) {
            if (nearest[static_cast<std::size_t>(j)] <= bound) candidates.push_back(j);
          }
          std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
            return nearest[static_cast<std::size_t>(a)] < nearest[static_cast<std::size_t>(b)];
          });
          for (int r5 = r0; r5 < r0 + kSide; ++r5) {
            for (int g5 = g0; g5 < g0 + kSide; ++g5) {
              for (int b5 = b0; b5 < b0 + kSide; ++b5) {
                int best = 1 << 30;
                int answer = 0;
                for (const int j : candidates) {
                  if (nearest[static_cast<std::size_t>(j)] > best) break;
                  const auto& e = rgb[static_cast<std::size_t>(j)];
                  const int dr = r5 - e[0], dg = g5 - e[1], db = b5 - e[2];
                  const int d = dr * dr + dg * dg + db * db;
                  if (d < best || (d == best && j < answer)) {
                    answer = j;
                    best = d;
                  }
                }
                table[static_cast<std::size_t>(r5 << 10 | g5 << 5 | b5)] = static_cast<BYTE>(answer);
              }
            }
          }
        }
      }
    }
  });
  if (!m_bEntriesSwapped) {
    for (DWORD& e : m_palette) e = (e & 0xFF) << 16 | (e & 0xFF00) | ((e >> 16) & 0xFF) | 0x02000000u;
    m_bEntriesSwapped = true;
  }
}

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
  src.y += dst.top - full.top;
  const BYTE* inv = Inverse();
  for (int y = 0; y < dst.bottom - dst.top; ++y) {
    const BYTE* s0 = Row(srcBits, srcStride, src.y + 2 * y) + src.x * 4;
    const BYTE* s1 = Row(srcBits, srcStride, src.y + 2 * y + 1) + src.x * 4;
    BYTE* d = Row(dstBits, dstStride, dst.top + y) + dst.left;
    for (int x = 0; x < dst.right - dst.left; ++x, s0 += 8, s1 += 8) {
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
    for (int x = 0; x < dst.right - dst.left; ++x, s0 += 8, s1 += 8, d += 3)
      for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>((s0[c] + s0[c + 4] + s1[c] + s1[c + 4]) >> 2);
  }
}

void TPixelConverter::ScaleNearest32To8(const RECT& dstIn, const RECT& src, BYTE* dstBits, const BYTE* srcBits,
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
    for (int x = dst.left; x < dst.right; ++x, accX += st.stepX) {
      const BYTE* p = srow + (src.left + static_cast<int>(accX >> 16)) * 4;
      d[x] = static_cast<BYTE>(plat::GetNearestPaletteIndex(m_hPalette, RGB(p[2], p[1], p[0])));
    }
  }
}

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
      d[x] = static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
    }
  }
}
