#include "framework/drawing/NearestColourTable.h"

#include <emmintrin.h>

#include <cstdint>

namespace {

// The cube is cut into boxes of 4 x 4 x 4 cells. An entry whose nearest point of a box lies further
// than some entry's furthest point can be nobody's answer inside it, nor tie with one, so a box
// looks only at the entries left (those distances taken for eight entries at a time). Its 64
// cells are eight rows of eight 16-bit lanes, each lane one cell, and every remaining entry is
// measured against all of them at once. Squared distances are at most 3 * 31 * 31, so they fit
// the lanes and order exactly as the distances do; the entries come in index order and only a
// strictly nearer one replaces a lane's answer, so the lowest index of equals stays.
constexpr int kSide = 4;
constexpr int kRows = kSide * kSide * kSide / 8;

// The palette shifted to five bits, each channel in its own row of lanes.
struct Entries {
  alignas(16) std::int16_t red[256];
  alignas(16) std::int16_t green[256];
  alignas(16) std::int16_t blue[256];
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

// The squared distance along one channel from the values to the nearest and to the furthest
// value of [low, high].
inline void Reach(__m128i values, __m128i low, __m128i high, __m128i& nearest, __m128i& furthest) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i below = _mm_add_epi16(_mm_max_epi16(_mm_sub_epi16(low, values), zero),
                                      _mm_max_epi16(_mm_sub_epi16(values, high), zero));
  const __m128i across = _mm_max_epi16(_mm_sub_epi16(values, low), _mm_sub_epi16(high, values));
  nearest = _mm_mullo_epi16(below, below);
  furthest = _mm_mullo_epi16(across, across);
}

inline __m128i Lanes(int value) { return _mm_set1_epi16(static_cast<short>(value)); }

inline __m128i Load(const std::int16_t* lanes) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes)); }

// The entries that can be an answer somewhere in the box, in index order.
int Candidates(const Entries& entries, int r0, int g0, int b0, std::array<int, 256>& out) {
  const __m128i lowR = Lanes(r0), highR = Lanes(r0 + kSide - 1);
  const __m128i lowG = Lanes(g0), highG = Lanes(g0 + kSide - 1);
  const __m128i lowB = Lanes(b0), highB = Lanes(b0 + kSide - 1);
  __m128i nearest[32];
  __m128i bound = _mm_set1_epi16(0x7FFF);
  for (int v = 0; v < 32; ++v) {
    __m128i nr, fr, ng, fg, nb, fb;
    Reach(Load(entries.red + 8 * v), lowR, highR, nr, fr);
    Reach(Load(entries.green + 8 * v), lowG, highG, ng, fg);
    Reach(Load(entries.blue + 8 * v), lowB, highB, nb, fb);
    nearest[v] = _mm_add_epi16(_mm_add_epi16(nr, ng), nb);
    bound = _mm_min_epi16(bound, _mm_add_epi16(_mm_add_epi16(fr, fg), fb));
  }
  // The smallest furthest distance, in every lane.
  bound = _mm_min_epi16(bound, _mm_shuffle_epi32(bound, _MM_SHUFFLE(1, 0, 3, 2)));
  bound = _mm_min_epi16(bound, _mm_shuffle_epi32(bound, _MM_SHUFFLE(2, 3, 0, 1)));
  const __m128i neighbours = _mm_shufflehi_epi16(bound, _MM_SHUFFLE(2, 3, 0, 1));
  bound = _mm_min_epi16(bound, _mm_shufflelo_epi16(neighbours, _MM_SHUFFLE(2, 3, 0, 1)));
  int count = 0;
  for (int v = 0; v < 32; ++v) {
    // Two mask bits per lane: lane i is bit 2 i.
    unsigned within = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(nearest[v], bound))) ^ 0xFFFFu;
    for (int lane = 0; lane < 8; ++lane) {
      if (within >> (2 * lane) & 1u) out[static_cast<std::size_t>(count++)] = 8 * v + lane;
    }
  }
  return count;
}

}  // namespace

void BuildNearestColourTable(const std::array<DWORD, 256>& palette, std::array<BYTE, 32768>& table) {
  Entries entries;
  for (std::size_t j = 0; j < 256; ++j) {
    const DWORD c = palette[j];
    entries.red[j] = static_cast<std::int16_t>((c & 0xFF) >> 3);
    entries.green[j] = static_cast<std::int16_t>(((c >> 8) & 0xFF) >> 3);
    entries.blue[j] = static_cast<std::int16_t>(((c >> 16) & 0xFF) >> 3);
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
          const __m128i er = _mm_set1_epi16(entries.red[j]);
          const __m128i eg = _mm_set1_epi16(entries.green[j]);
          const __m128i eb = _mm_set1_epi16(entries.blue[j]);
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
