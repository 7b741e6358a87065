/*
 * Checks the 8-bit blit kernels by running the plain and the MMX set over the same pixels and over
 * small hand-worked cases. SelectBlitters makes a shared choice and GetBlitters returns the set
 * chosen, so a run selects first and then calls through the set's function pointers. Tests that
 * switch sets end by selecting the plain kernels for depth 8, which keeps one test's choice from
 * reaching the next.
 */
#include "framework/drawing/TBlitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

struct Buffers {
  static constexpr int kStride = 64;
  std::vector<BYTE> src = std::vector<BYTE>(kStride * 32);
  std::vector<BYTE> dst = std::vector<BYTE>(kStride * 32 + 16);
};

// Runs a frame blit through one kernel set.
std::vector<BYTE> RunFrameBlit(bool mmx, bool masked, int mirror, int x, int y, const RECT& r, const Buffers& in,
                               const BYTE* key8) {
  SelectBlitters(8, 0, mmx);
  // Each run writes to its own copy, so both kernel sets start from the same destination bytes.
  Buffers b = in;
  TBlitOptions o;
  o.m_pKey = key8;
  o.m_iMirror = mirror;
  const TBlitterSet& set = GetBlitters();
  (masked ? set.pfnFrameMasked : set.pfnFrameOpaque)(b.dst.data() + 3, Buffers::kStride, 8, x, y, b.src.data(),
                                                     Buffers::kStride, r, o);
  return b.dst;
}

TEST(Blitter, BothKernelSetsGiveIdenticalPixels) {
  // Without MMX, asking for it yields the plain kernels, and the comparison below would set them
  // against themselves.
  ASSERT_TRUE(ProcessorHasMMX());
  std::mt19937 rng(7);
  Buffers in;
  for (BYTE& v : in.src) v = static_cast<BYTE>(rng() % 4);  // many key bytes
  // Destination bytes lie in 100 to 149 and source bytes in 0 to 3, so a copied pixel can't be
  // mistaken for one left alone.
  for (BYTE& v : in.dst) v = static_cast<BYTE>(100 + rng() % 50);
  const BYTE key8[8] = {2, 2, 2, 2, 2, 2, 2, 2};
  for (int trial = 0; trial < 300; ++trial) {
    const int l = static_cast<int>(rng() % 30), t = static_cast<int>(rng() % 16);
    // Left is at most 29 and the width at most 32, so the source ends by column 61 of 64. A width
    // or height of 0 also occurs and must come out alike in both sets.
    const RECT r{l, t, l + static_cast<int>(rng() % 33), t + static_cast<int>(rng() % 16)};
    const int x = static_cast<int>(rng() % 20), y = static_cast<int>(rng() % 10);
    const int mirror = static_cast<int>(rng() % 4);
    const bool masked = (trial & 1) != 0;
    EXPECT_EQ(RunFrameBlit(false, masked, mirror, x, y, r, in, key8), RunFrameBlit(true, masked, mirror, x, y, r, in, key8))
        << "trial " << trial << " mirror " << mirror << " masked " << masked;
  }
  SelectBlitters(8, 0, false);
}

TEST(Blitter, WithoutTheSwitchThePlainKernelsAreUsed) {
  SelectBlitters(8, 0, false);
  EXPECT_FALSE(GetBlitters().bMMX);
  SelectBlitters(8, 0, true);
  EXPECT_EQ(GetBlitters().bMMX, ProcessorHasMMX());
  SelectBlitters(24, 0, false);
  EXPECT_EQ(GetBlitters().bMMX, ProcessorHasMMX()) << "only depth 8 chooses";
  SelectBlitters(8, 0, false);
}

TEST(Blitter, MirrorKindsWalkTheSourceAsSpecified) {
  // Source 4 x 2: row 0 = 1 2 3 4, row 1 = 5 6 7 8.
  std::vector<BYTE> src = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int mirror;
    std::vector<BYTE> expected;
  };
  for (bool mmx : {false, true}) {
    SelectBlitters(8, 0, mmx);
    for (const Case& c : {Case{0, {1, 2, 3, 4, 5, 6, 7, 8}}, Case{1, {4, 3, 2, 1, 8, 7, 6, 5}},
                          Case{2, {5, 6, 7, 8, 1, 2, 3, 4}}, Case{3, {8, 7, 6, 5, 4, 3, 2, 1}}}) {
      std::vector<BYTE> dst(8, 0);
      TBlitOptions o;
      o.m_iMirror = c.mirror;
      GetBlitters().pfnFrameOpaque(dst.data(), 4, 8, 0, 0, src.data(), 4, RECT{0, 0, 4, 2}, o);
      EXPECT_EQ(dst, c.expected) << "mirror " << c.mirror << " mmx " << mmx;
    }
  }
  SelectBlitters(8, 0, false);
}

TEST(Blitter, KeyedRowsAndBadRectangles) {
  const BYTE key8[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  std::vector<BYTE> src(20, 9);
  for (bool mmx : {false, true}) {
    SelectBlitters(8, 0, mmx);
    std::vector<BYTE> dst(24, 0x55);
    TBlitOptions o;
    o.m_pKey = key8;
    // Twenty key bytes exceed two 8-byte keys by four, so a kernel that works in eights has a
    // remainder to handle too.
    GetBlitters().pfnFrameMasked(dst.data(), 24, 8, 3, 0, src.data(), 20, RECT{0, 0, 20, 1}, o);
    EXPECT_EQ(dst, std::vector<BYTE>(24, 0x55)) << "a row of key bytes leaves the destination alone";
    src[4] = 1;
    GetBlitters().pfnSurfaceMasked(dst.data(), 24, 8, 0, 0, src.data(), 20, RECT{0, 0, 20, 1}, o);
    EXPECT_EQ(dst[4], 1);
    EXPECT_EQ(dst[5], 0x55);
    src[4] = 9;
  }
  std::vector<BYTE> dst(4);
  TBlitOptions o;
  // Right 1 is less than left 2: such a rectangle is refused with false.
  EXPECT_FALSE(GetBlitters().pfnSurfaceOpaque(dst.data(), 4, 8, 0, 0, src.data(), 4, RECT{2, 0, 1, 1}, o));
  SelectBlitters(8, 0, false);
}

TEST(Blitter, IdentityTable) {
  BuildIdentityTable();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(GetIdentityTable()[i], i);
}

}  // namespace
