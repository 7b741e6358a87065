#include "framework/drawing/NearestColourTable.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The cube is cut into boxes of 4 x 4 x 4 cells. An entry whose nearest point of a box lies further
// than some entry's furthest point can be nobody's answer inside it, nor tie with one, so a box
// looks only at the entries left. Its 64 cells are eight rows of eight 16-bit lanes, each lane one
// cell, and every remaining entry is measured against all of them at once. Squared distances are
// at most 3 * 31 * 31, so they fit the lanes and order exactly as the distances do; the entries
// come in index order and only a strictly nearer one replaces a lane's answer, so the lowest index
// of equals stays.
constexpr int kSide = 4;
constexpr int kRows = kSide * kSide * kSide / 8;

struct Entry {
  int r, g, b;
};

// The lane coordinates of the box's cells: row v holds red r0 + v / 2 and, in its lanes, green
// g0 + (v % 2) * 2 + lane / 4 and blue b0 + lane % 4.
struct BoxCells {
  __m128i red[kRows], green[kRows], blue[kRows];
};

BoxCells CellsOf(int r0, int g0, int b0) {
  BoxCells cells;
  for (int v = 0; v < kRows; ++v) {
    const int g = g0 + (v % 2) * 2;
    cells.red[v] = _mm_set1_epi16(static_cast<short>(r0 + v / 2));
    cells.green[v] = _mm_setr_epi16(static_cast<short>(g), static_cast<short>(g), static_cast<short>(g),
                                    static_cast<short>(g), static_cast<short>(g + 1), static_cast<short>(g + 1),
                                    static_cast<short>(g + 1), static_cast<short>(g + 1));
    cells.blue[v] = _mm_setr_epi16(static_cast<short>(b0), static_cast<short>(b0 + 1), static_cast<short>(b0 + 2),
                                   static_cast<short>(b0 + 3), static_cast<short>(b0), static_cast<short>(b0 + 1),
                                   static_cast<short>(b0 + 2), static_cast<short>(b0 + 3));
  }
  return cells;
}

// The entries that can be an answer somewhere in the box, in index order.
int Candidates(const std::array<Entry, 256>& entries, int r0, int g0, int b0, std::array<int, 256>& out) {
  const int lo[3] = {r0, g0, b0};
  std::array<int, 256> nearest{};
  int bound = 1 << 30;
  for (std::size_t j = 0; j < 256; ++j) {
    const int v[3] = {entries[j].r, entries[j].g, entries[j].b};
    int dMin = 0, dMax = 0;
    for (int a = 0; a < 3; ++a) {
      const int low = lo[a], high = lo[a] + kSide - 1;
      const int below = v[a] < low ? low - v[a] : (v[a] > high ? v[a] - high : 0);
      const int across = std::max(std::abs(v[a] - low), std::abs(v[a] - high));
      dMin += below * below;
      dMax += across * across;
    }
    nearest[j] = dMin;
    bound = std::min(bound, dMax);
  }
  int count = 0;
  for (int j = 0; j < 256; ++j) {
    if (nearest[static_cast<std::size_t>(j)] <= bound) out[static_cast<std::size_t>(count++)] = j;
  }
  return count;
}

}  // namespace

void BuildNearestColourTable(const std::array<DWORD, 256>& palette, std::array<BYTE, 32768>& table) {
  std::array<Entry, 256> entries{};
  for (std::size_t j = 0; j < 256; ++j) {
    const DWORD c = palette[j];
    entries[j] = {static_cast<int>((c & 0xFF) >> 3), static_cast<int>(((c >> 8) & 0xFF) >> 3),
                  static_cast<int>(((c >> 16) & 0xFF) >> 3)};
  }
  std::array<int, 256> candidates{};
  for (int r0 = 0; r0 < 32; r0 += kSide) {
    for (int g0 = 0; g0 < 32; g0 += kSide) {
      for (int b0 = 0; b0 < 32; b0 += kSide) {
        const int count = Candidates(entries, r0, g0, b0, candidates);
        const BoxCells cells = CellsOf(r0, g0, b0);
        __m128i best[kRows], answer[kRows];
        for (int v = 0; v < kRows; ++v) {
          best[v] = _mm_set1_epi16(0x7FFF);
          answer[v] = _mm_setzero_si128();
        }
        for (int k = 0; k < count; ++k) {
          const int j = candidates[static_cast<std::size_t>(k)];
          const Entry& e = entries[static_cast<std::size_t>(j)];
          const __m128i er = _mm_set1_epi16(static_cast<short>(e.r));
          const __m128i eg = _mm_set1_epi16(static_cast<short>(e.g));
          const __m128i eb = _mm_set1_epi16(static_cast<short>(e.b));
          const __m128i index = _mm_set1_epi16(static_cast<short>(j));
          for (int v = 0; v < kRows; ++v) {
            const __m128i dr = _mm_sub_epi16(cells.red[v], er);
            const __m128i dg = _mm_sub_epi16(cells.green[v], eg);
            const __m128i db = _mm_sub_epi16(cells.blue[v], eb);
            const __m128i d = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(dr, dr), _mm_mullo_epi16(dg, dg)),
                                            _mm_mullo_epi16(db, db));
            const __m128i nearer = _mm_cmplt_epi16(d, best[v]);
            best[v] = _mm_or_si128(_mm_and_si128(nearer, d), _mm_andnot_si128(nearer, best[v]));
            answer[v] = _mm_or_si128(_mm_and_si128(nearer, index), _mm_andnot_si128(nearer, answer[v]));
          }
        }
        for (int v = 0; v < kRows; ++v) {
          alignas(16) std::int16_t lanes[8];
          _mm_store_si128(reinterpret_cast<__m128i*>(lanes), answer[v]);
          const int r = r0 + v / 2;
          for (int lane = 0; lane < 8; ++lane) {
            const int g = g0 + (v % 2) * 2 + lane / 4;
            const int b = b0 + lane % 4;
            table[static_cast<std::size_t>(r << 10 | g << 5 | b)] = static_cast<BYTE>(lanes[lane]);
          }
        }
      }
    }
  }
}
