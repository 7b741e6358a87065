/*
 * Turns the 576 frequency lines of a granule into 18 time slots of 32 subband samples. Each active
 * subband goes through a windowed inverse MDCT; the first half of the result is added to the half
 * saved from the previous granule, and the second half is saved in turn. That saved half is the
 * state of one channel, so each channel needs its own object and its granules in order. The tables
 * are built once and shared.
 */
#include "resources/Mp3Hybrid.h"

#include <cmath>
#include <cstring>

namespace mp3 {

namespace {

struct Tables {
  Tables() {
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 18; ++k)
      for (int m = 0; m < kRow; ++m)
        aDct4[k][m] = m < 18 ? static_cast<float>(std::cos(pi / 18 * (m + 0.5) * (k + 0.5))) : 0.0f;
    for (int i = 0; i < 36; ++i) {
      const double normal = std::sin(pi / 36 * (i + 0.5));
      aWindow[0][i] = static_cast<float>(normal);
      // Row 1 leads from long to short blocks: a long rise, six ones, a short fall, six zeros. Row
      // 3 is its mirror image and leads back.
      aWindow[1][i] = static_cast<float>(i < 18   ? normal
                                         : i < 24 ? 1.0
                                         : i < 30 ? std::sin(pi / 12 * (i - 18 + 0.5))
                                                  : 0.0);
      aWindow[3][i] = static_cast<float>(i < 6    ? 0.0
                                         : i < 12 ? std::sin(pi / 12 * (i - 6 + 0.5))
                                         : i < 18 ? 1.0
                                                  : normal);
      // Process sends block type 2 to ShortBlocks, whose table already contains the window, so
      // this row stays unused.
      aWindow[2][i] = 0.0f;
    }
    for (int i = 0; i < 12; ++i) {
      const float w = static_cast<float>(std::sin(pi / 12 * (i + 0.5)));
      for (int k = 0; k < 6; ++k) aShort[k][i] = w * static_cast<float>(std::cos(pi / 24 * (2 * i + 7) * (2 * k + 1)));
    }
  }

  // Rows padded to a multiple of the vector width, so the products vectorise.
  static constexpr int kRow = 20;
  // LongBlock reads the rows as 16-byte vectors and needs this alignment; 20 floats take 80 bytes,
  // so every row keeps it.
  alignas(16) float aDct4[18][kRow];
  float aWindow[4][36];
  float aShort[6][12];  // cosine times window
};

const Tables& Shared() {
  static const Tables tables;
  return tables;
}

// 36-point inverse MDCT of 18 lines through an 18-point DCT-IV and its symmetries.
void LongBlock(const Tables& t, const float* pIn, const float* pWindow, float* pOut36) {
  // Five four-lane accumulators stay in registers across the 18 rows.
  using Lanes = float __attribute__((vector_size(16)));
  Lanes acc[5] = {};
  for (int k = 0; k < 18; ++k) {
    const float x = pIn[k];
    const Lanes* pRow = reinterpret_cast<const Lanes*>(t.aDct4[k]);
    for (int v = 0; v < 5; ++v) acc[v] += pRow[v] * x;
  }
  alignas(16) float c[Tables::kRow];
  std::memcpy(c, acc, sizeof(c));
  // The 18 values unfold into 36 by symmetry: outputs 0 to 8 take c[9] to c[17], outputs 9 to 26
  // take the negated values from c[17] down to c[0], and outputs 27 to 35 the negated c[0] to
  // c[8].
  for (int i = 0; i < 9; ++i) pOut36[i] = c[9 + i] * pWindow[i];
  for (int j = 0; j < 18; ++j) pOut36[9 + j] = -c[17 - j] * pWindow[9 + j];
  for (int j = 0; j < 9; ++j) pOut36[27 + j] = -c[j] * pWindow[27 + j];
}

// Three 12-point inverse MDCTs, windowed and overlapped at 6, 12 and 18.
void ShortBlocks(const Tables& t, const float* pIn, float* pOut36) {
  std::memset(pOut36, 0, sizeof(float) * 36);
  for (int w = 0; w < 3; ++w) {
    float* pDest = pOut36 + 6 + 6 * w;
    for (int k = 0; k < 6; ++k) {
      const float x = pIn[3 * k + w];
      if (x == 0.0f) continue;
      for (int i = 0; i < 12; ++i) pDest[i] += t.aShort[k][i] * x;
    }
  }
}

}  // namespace

void Mp3Hybrid::Clear() { std::memset(m_aOverlap, 0, sizeof(m_aOverlap)); }

void Mp3Hybrid::Process(const Mp3Granule& g, const float* pLines, int nSubbands, float aOut[18][32]) {
  const Tables& t = Shared();
  float aTime[36];
  for (int sb = 0; sb < 32; ++sb) {
    float* pOverlap = m_aOverlap[sb];
    // Subbands from nSubbands up count as silent: they only play out the saved half, which is then
    // zero for the next granule.
    if (sb >= nSubbands) {
      for (int i = 0; i < 18; ++i) aOut[i][sb] = pOverlap[i];
      std::memset(pOverlap, 0, sizeof(float) * 18);
    } else {
      // In a mixed block the two lowest subbands stay long and use the normal window.
      const unsigned nType = g.bMixed && sb < 2 ? 0 : g.nBlockType;
      if (nType == 2)
        ShortBlocks(t, pLines + 18 * sb, aTime);
      else
        LongBlock(t, pLines + 18 * sb, t.aWindow[nType], aTime);
      for (int i = 0; i < 18; ++i) {
        aOut[i][sb] = aTime[i] + pOverlap[i];
        pOverlap[i] = aTime[18 + i];
      }
    }
    // Odd subbands come out with reversed frequency order, which the sign change of every odd slot
    // undoes for the synthesis stage. The saved half keeps its unchanged signs.
    if (sb & 1)
      for (int i = 1; i < 18; i += 2) aOut[i][sb] = -aOut[i][sb];
  }
}

}  // namespace mp3
