/*
 * Turns 32 subband samples into 32 PCM samples per call. Run transforms the slot with a DCT,
 * unfolds the result to 64 values, stores them as the newest block of a ring and sums windowed
 * halves of the 16 stored blocks; ToSamples then rounds and clamps. The ring is the state carried
 * from call to call, so each channel needs its own object and its slots must arrive in time order.
 * The window and DCT factors are built once and shared by all objects.
 */
#include "resources/Mp3Synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mp3 {

namespace {

// The synthesis window of the standard in units of 1/65536.
const std::int32_t kWindow[512] = {
    0,      -1,     -1,     -1,     -1,     -1,     -1,     -2,     -2,     -2,     -2,     -3,     -3,     -4,
    -4,     -5,     -5,     -6,     -7,     -7,     -8,     -9,     -10,    -11,    -13,    -14,    -16,    -17,
    -19,    -21,    -24,    -26,    -29,    -31,    -35,    -38,    -41,    -45,    -49,    -53,    -58,    -63,
    -68,    -73,    -79,    -85,    -91,    -97,    -104,   -111,   -117,   -125,   -132,   -139,   -147,   -154,
    -161,   -169,   -176,   -183,   -190,   -196,   -202,   -208,   213,    218,    222,    225,    227,    228,
    228,    227,    224,    221,    215,    208,    200,    189,    177,    163,    146,    127,    106,    83,
    57,     29,     -2,     -36,    -72,    -111,   -153,   -197,   -244,   -294,   -347,   -401,   -459,   -519,
    -581,   -645,   -711,   -779,   -848,   -919,   -991,   -1064,  -1137,  -1210,  -1283,  -1356,  -1428,  -1498,
    -1567,  -1634,  -1698,  -1759,  -1817,  -1870,  -1919,  -1962,  -2001,  -2032,  -2057,  -2075,  -2085,  -2087,
    -2080,  -2063,  2037,   2000,   1952,   1893,   1822,   1739,   1644,   1535,   1414,   1280,   1131,   970,
    794,    605,    402,    185,    -45,    -288,   -545,   -814,   -1095,  -1388,  -1692,  -2006,  -2330,  -2663,
    -3004,  -3351,  -3705,  -4063,  -4425,  -4788,  -5153,  -5517,  -5879,  -6237,  -6589,  -6935,  -7271,  -7597,
    -7910,  -8209,  -8491,  -8755,  -8998,  -9219,  -9416,  -9585,  -9727,  -9838,  -9916,  -9959,  -9966,  -9935,
    -9863,  -9750,  -9592,  -9389,  -9139,  -8840,  -8492,  -8092,  -7640,  -7134,  6574,   5959,   5288,   4561,
    3776,   2935,   2037,   1082,   70,     -998,   -2122,  -3300,  -4533,  -5818,  -7154,  -8540,  -9975,  -11455,
    -12980, -14548, -16155, -17799, -19478, -21189, -22929, -24694, -26482, -28289, -30112, -31947, -33791, -35640,
    -37489, -39336, -41176, -43006, -44821, -46617, -48390, -50137, -51853, -53534, -55178, -56778, -58333, -59838,
    -61289, -62684, -64019, -65290, -66494, -67629, -68692, -69679, -70590, -71420, -72169, -72835, -73415, -73908,
    -74313, -74630, -74856, -74992, 75038,  74992,  74856,  74630,  74313,  73908,  73415,  72835,  72169,  71420,
    70590,  69679,  68692,  67629,  66494,  65290,  64019,  62684,  61289,  59838,  58333,  56778,  55178,  53534,
    51853,  50137,  48390,  46617,  44821,  43006,  41176,  39336,  37489,  35640,  33791,  31947,  30112,  28289,
    26482,  24694,  22929,  21189,  19478,  17799,  16155,  14548,  12980,  11455,  9975,   8540,   7154,   5818,
    4533,   3300,   2122,   998,    -70,    -1082,  -2037,  -2935,  -3776,  -4561,  -5288,  -5959,  6574,   7134,
    7640,   8092,   8492,   8840,   9139,   9389,   9592,   9750,   9863,   9935,   9966,   9959,   9916,   9838,
    9727,   9585,   9416,   9219,   8998,   8755,   8491,   8209,   7910,   7597,   7271,   6935,   6589,   6237,
    5879,   5517,   5153,   4788,   4425,   4063,   3705,   3351,   3004,   2663,   2330,   2006,   1692,   1388,
    1095,   814,    545,    288,    45,     -185,   -402,   -605,   -794,   -970,   -1131,  -1280,  -1414,  -1535,
    -1644,  -1739,  -1822,  -1893,  -1952,  -2000,  2037,   2063,   2080,   2087,   2085,   2075,   2057,   2032,
    2001,   1962,   1919,   1870,   1817,   1759,   1698,   1634,   1567,   1498,   1428,   1356,   1283,   1210,
    1137,   1064,   991,    919,    848,    779,    711,    645,    581,    519,    459,    401,    347,    294,
    244,    197,    153,    111,    72,     36,     2,      -29,    -57,    -83,    -106,   -127,   -146,   -163,
    -177,   -189,   -200,   -208,   -215,   -221,   -224,   -227,   -228,   -228,   -227,   -225,   -222,   -218,
    213,    208,    202,    196,    190,    183,    176,    169,    161,    154,    147,    139,    132,    125,
    117,    111,    104,    97,     91,     85,     79,     73,     68,     63,     58,     53,     49,     45,
    41,     38,     35,     31,     29,     26,     24,     21,     19,     17,     16,     14,     13,     11,
    10,     9,      8,      7,      7,      6,      5,      5,      4,      4,      3,      3,      2,      2,
    2,      2,      1,      1,      1,      1,      1,      1,
};

struct Tables {
  Tables() {
    // Output in 16-bit units: the window times 32768.
    for (int i = 0; i < 512; ++i) aWindow[i] = static_cast<float>(kWindow[i]) * 0.5f;
    const double pi = std::acos(-1.0);
    // The factors lie stage after stage, 16 + 8 + 4 + 2 + 1 = 31 of them, in the order in which
    // Dct::Run steps through them.
    float* p = aDct;
    for (int n = 32; n >= 2; n /= 2)
      for (int i = 0; i < n / 2; ++i) *p++ = static_cast<float>(1.0 / (2.0 * std::cos(pi * (2 * i + 1) / (2.0 * n))));
  }

  float aWindow[512];
  float aDct[31];  // factors of the DCT stages of 32, 16, 8, 4 and 2 points
};

const Tables& Shared() {
  static const Tables tables;
  return tables;
}

// Unnormalised DCT-II, X[k] = sum x[n] cos(pi (2n + 1) k / 2N), by the even/odd split of Lee.
template <int N>
struct Dct {
  // Folds the input into sums and weighted differences, each of half the length, and transforms
  // both recursively. The sums yield the even outputs, the differences the odd ones. For N = 2
  // this gives x0 + x1 and (x0 - x1) * 0.7071.
  static void Run(const float* pIn, float* pOut, const float* pFactors) {
    float a[N / 2], b[N / 2], fa[N / 2], fb[N / 2];
    for (int n = 0; n < N / 2; ++n) {
      a[n] = pIn[n] + pIn[N - 1 - n];
      b[n] = (pIn[n] - pIn[N - 1 - n]) * pFactors[n];
    }
    // Both halves use the same next stage, whose factors follow the N / 2 of this one.
    Dct<N / 2>::Run(a, fa, pFactors + N / 2);
    Dct<N / 2>::Run(b, fb, pFactors + N / 2);
    for (int k = 0; k < N / 2; ++k) pOut[2 * k] = fa[k];
    // An odd output is the sum of two neighbouring results; the last has no upper neighbour and
    // stands alone, so it is set outside the loop.
    for (int k = 0; k < N / 2 - 1; ++k) pOut[2 * k + 1] = fb[k] + fb[k + 1];
    pOut[N - 1] = fb[N / 2 - 1];
  }
};

// Ends the recursion: the transform of one point is the point itself, and the factor pointer, by
// then past the table's end, is not read.
template <>
struct Dct<1> {
  static void Run(const float* pIn, float* pOut, const float*) { pOut[0] = pIn[0]; }
};

// Rounds to the nearest integer (ties to even) and clamps to 16 bits.
void ToSamples(const float* pIn, std::int16_t* pOut) {
#if defined(__SSE2__)
  // The conversion to 32-bit integers turns values out of range into the most negative integer, so
  // a huge positive sum would end as -32768. Limited to 40000 first, it converts properly and the
  // pack saturates it to 32767.
  const __m128 vMin = _mm_set1_ps(-40000.0f), vMax = _mm_set1_ps(40000.0f);
  for (int j = 0; j < 32; j += 8) {
    const __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(pIn + j), vMin), vMax);
    const __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(pIn + j + 4), vMin), vMax);
    // The conversion rounds as the default rounding mode does; the pack saturates.
    const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + j), packed);
  }
#else
  for (int j = 0; j < 32; ++j) pOut[j] = static_cast<std::int16_t>(std::clamp(std::lrint(pIn[j]), -32768L, 32767L));
#endif
}

}  // namespace

// Silences the history, so that blocks of earlier audio no longer sound in the next 15 slots.
void Mp3Synthesis::Clear() {
  std::memset(m_aBlocks, 0, sizeof(m_aBlocks));
  m_nNewest = 0;
}

void Mp3Synthesis::Run(const float* pSubbands, std::int16_t* pOut, int nStride) {
  const Tables& t = Shared();
  float d[32];
  Dct<32>::Run(pSubbands, d, t.aDct);

  // Adding 15 modulo 16 steps back by one, from 0 to 15, and overwrites the oldest block. The
  // block that is n slots old is therefore at (m_nNewest + n) & 15.
  m_nNewest = (m_nNewest + 15) & 15;
  float* v = m_aBlocks[m_nNewest];
  // Unfolds 32 coefficients to 64 by the symmetry of the cosine, where v[i] stands for coefficient
  // 16 + i. Coefficient 32 is zero, which gives v[16]; 33 mirrors to -d[31] at i = 17, and 64
  // becomes -d[0] at i = 48.
  for (int i = 0; i < 16; ++i) v[i] = d[16 + i];
  v[16] = 0.0f;
  for (int i = 17; i < 48; ++i) v[i] = -d[48 - i];
  for (int i = 48; i < 64; ++i) v[i] = -d[i - 48];

  float aSum[32] = {};
  // Blocks of even age give their first half, those of odd age their second. With m_nNewest = 15,
  // k = 0 takes blocks 15 and 0, k = 1 takes blocks 1 and 2, and each output adds up 16 products.
  for (int k = 0; k < 8; ++k) {
    const float* a = m_aBlocks[(m_nNewest + 2 * k) & 15];
    const float* b = m_aBlocks[(m_nNewest + 2 * k + 1) & 15] + 32;
    const float* w = t.aWindow + 64 * k;
    for (int j = 0; j < 32; ++j) aSum[j] += a[j] * w[j] + b[j] * w[32 + j];
  }
  // ToSamples writes its results side by side, so they pass through a buffer before being spread
  // by nStride, which is 2 for interleaved stereo.
  std::int16_t aSamples[32];
  ToSamples(aSum, aSamples);
  for (int j = 0; j < 32; ++j) pOut[j * nStride] = aSamples[j];
}

}  // namespace mp3
