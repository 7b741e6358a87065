/*
 * Turns the coded bits of one granule into 576 spectral lines per channel. DecodeGranule first
 * reads scale factors and Huffman values and requantises them channel by channel; stereo then
 * works on both channels together, and reordering and alias reduction finish each one alone.
 * m_aValues is scratch that the next channel overwrites, while m_aScalefactors lives on between
 * calls: granule 1 of an MPEG-1 frame may reuse factors of granule 0, so one object must decode
 * the granules in order.
 */
#include "resources/Mp3Layer3.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "resources/Mp3Huffman.h"
#include "resources/Mp3Tables.h"

namespace mp3 {

namespace {

constexpr int kMaxValue = 8207;  // 15 plus 13 escape bits
constexpr int kGainOffset = 448;
constexpr float kInvSqrt2 = 0.70710678118654752f;

struct Tables {
  Tables() {
    // Both halves meet at index 8206, where i = 0 writes 0 and then -0.0f. Negative zero still
    // compares equal to 0.0f, which the scans for the last non-zero line depend on.
    for (int i = 0; i < kMaxValue; ++i) {
      const float f = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
      aPow43[kMaxValue - 1 + i] = f;
      aPow43[kMaxValue - 1 - i] = -f;
    }
    for (int q = 0; q < kGainOffset + 64; ++q) aGain[q] = static_cast<float>(std::pow(2.0, (q - kGainOffset) / 4.0));
    static const double kCi[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
      const double d = std::sqrt(1.0 + kCi[i] * kCi[i]);
      aCs[i] = static_cast<float>(1.0 / d);
      aCa[i] = static_cast<float>(kCi[i] / d);
    }
    const double pi = std::acos(-1.0);
    for (int p = 0; p < 7; ++p) {
      const double s = std::sin(p * pi / 12), c = std::cos(p * pi / 12);
      aIntensity[p][0] = static_cast<float>(s / (s + c));
      aIntensity[p][1] = static_cast<float>(c / (s + c));
    }
    // An odd position and the even one after it share a factor and differ only in the channel that
    // gets it. Scale 1, position 3: 2^(-0.25 * 2 * 2) = 0.5.
    for (int scale = 0; scale < 2; ++scale)
      for (int p = 0; p < 64; ++p)
        aIntensityLsf[scale][p] = static_cast<float>(std::pow(2.0, -0.25 * (1 + scale) * ((p + 1) / 2)));
  }

  float Gain(int q) const { return aGain[std::clamp(q + kGainOffset, 0, kGainOffset + 63)]; }

  // sign(v) * |v|^(4/3) for v from -8206 to 8206, at v + 8206.
  float aPow43[2 * kMaxValue - 1];
  float aGain[kGainOffset + 64];
  float aCs[8];
  float aCa[8];
  float aIntensity[7][2];
  float aIntensityLsf[2][64];
  Mp3Huffman huffman;
};

const Tables& Shared() {
  static const Tables tables;
  return tables;
}

// Middle/side to left/right over a run of lines.
void MiddleSide(float* pLeft, float* pRight, int nFrom, int nTo) {
  for (int i = nFrom; i < nTo; ++i) {
    const float m = pLeft[i], s = pRight[i];
    pLeft[i] = (m + s) * kInvSqrt2;
    pRight[i] = (m - s) * kInvSqrt2;
  }
}

// The first short band that the short part of a block starts with.
int FirstShortBand(const Mp3Granule& g) { return g.bMixed ? 3 : 0; }

// Long bands of a mixed block cover the first 36 lines.
int MixedLongBands(const Mp3BandTable& bands) {
  int sfb = 0;
  while (sfb < 22 && bands.aLong[sfb + 1] <= 36) ++sfb;
  return sfb;
}

}  // namespace

void Mp3Layer3::DecodeGranule(const Mp3Header& header, const Mp3SideInfo& side, int gr, Mp3BitReader& bits,
                              std::size_t nStartBit, std::size_t nLimitBit, float aLines[2][576], int aSubbands[2]) {
  Shared();
  const int nChannels = header.Channels();
  int aCount[2] = {0, 0};
  std::size_t nBit = nStartBit;
  // Copies, because ReadScalefactorsMpeg2 sets the preflag in the granule it is given while the
  // side information is const.
  Mp3Granule aGranules[2] = {side.aGranule[gr][0], side.aGranule[gr][1]};
  for (int ch = 0; ch < nChannels; ++ch) {
    Mp3Granule& g = aGranules[ch];
    const std::size_t nEnd = std::min(nBit + g.nPart23Length, nLimitBit);
    // Each channel starts where the declared lengths put it, so a channel that stops early or
    // fails does not shift the next one.
    bits.Seek(nBit);
    if (header.nMpeg1)
      ReadScalefactorsMpeg1(bits, side, gr, ch);
    else
      ReadScalefactorsMpeg2(bits, header, g, ch);
    int nCount = bits.Position() <= nEnd ? DecodeValues(bits, g, nEnd) : -1;
    if (nCount < 0) {
      // Bad data: this channel stays silent for the granule.
      nCount = 0;
    }
    // Requantize writes only the first nCount lines; the later steps and the scan for the last
    // line need zeros above them.
    std::memset(aLines[ch], 0, sizeof(float) * 576);
    Requantize(header, g, ch, nCount, aLines[ch]);
    aCount[ch] = nCount;
    nBit += g.nPart23Length;
  }
  // Has to run before Reorder: it addresses a short band as three consecutive windows, which
  // Reorder interleaves. Intensity coding can fill the right channel beyond its aCount, so the
  // last line is searched anew below.
  if (nChannels == 2 && header.nMode == 1 && header.nModeExtension != 0) Stereo(header, aGranules[1], aLines, aCount);
  for (int ch = 0; ch < nChannels; ++ch) {
    const Mp3Granule& g = aGranules[ch];
    float* pLines = aLines[ch];
    if (g.nBlockType == 2) Reorder(header, g, pLines);
    int nLast = 575;
    while (nLast >= 0 && pLines[nLast] == 0.0f) --nLast;
    Antialias(g, pLines, nLast + 1);
    // Alias reduction spreads a subband's lines up to 8 lines into the next one.
    nLast = std::min(575, 18 * ((nLast + 18) / 18) + 7);
    while (nLast >= 0 && pLines[nLast] == 0.0f) --nLast;
    aSubbands[ch] = nLast < 0 ? 0 : nLast / 18 + 1;
  }
}

void Mp3Layer3::ReadScalefactorsMpeg1(Mp3BitReader& bits, const Mp3SideInfo& side, int gr, int ch) {
  const Mp3Granule& g = side.aGranule[gr][ch];
  Scalefactors& sf = m_aScalefactors[ch];
  const unsigned nSlen1 = kSlen1[g.nScalefacCompress & 15];
  const unsigned nSlen2 = kSlen2[g.nScalefacCompress & 15];
  if (g.nBlockType == 2) {
    int sfb = 0;
    // In a mixed block 8 long factors serve the low lines and the short factors go on from band 3.
    // Bands 0 to 2 of aShort keep old values, which the later steps skip through FirstShortBand.
    if (g.bMixed) {
      for (; sfb < 8; ++sfb) sf.aLong[sfb] = static_cast<int>(bits.Read(nSlen1));
      sfb = 3;
    }
    for (; sfb < 12; ++sfb)
      for (int w = 0; w < 3; ++w) sf.aShort[sfb][w] = static_cast<int>(bits.Read(sfb < 6 ? nSlen1 : nSlen2));
    for (int w = 0; w < 3; ++w) sf.aShort[12][w] = 0;
    return;
  }
  static const int kGroups[5] = {0, 6, 11, 16, 21};
  for (int b = 0; b < 4; ++b) {
    // A set flag leaves the factors that granule 0 stored for this group in place and takes no
    // bits.
    if (gr == 1 && side.aScfsi[ch][b]) continue;
    const unsigned nSlen = b < 2 ? nSlen1 : nSlen2;
    for (int sfb = kGroups[b]; sfb < kGroups[b + 1]; ++sfb) sf.aLong[sfb] = static_cast<int>(bits.Read(nSlen));
  }
  sf.aLong[21] = 0;
}

// Splits nScalefacCompress into up to four field widths and a row of kLsfBandCounts, reads the
// factors into a flat array and deals them out to the bands. Example: 399 gives 399 >> 4 = 24, so
// widths 4 and 4, and 399 & 15 = 15, so widths 3 and 3.
void Mp3Layer3::ReadScalefactorsMpeg2(Mp3BitReader& bits, const Mp3Header& header, Mp3Granule& g, int ch) {
  Scalefactors& sf = m_aScalefactors[ch];
  unsigned aSlen[4] = {0, 0, 0, 0};
  int nTable = 0;
  const unsigned sfc = g.nScalefacCompress;
  // For the right channel of an intensity-coded pair the lowest bit picks the row of aIntensityLsf
  // and the rest gives the widths. With isc = 100 they are 100 / 36 = 2, 28 / 6 = 4 and 100 % 6 =
  // 4.
  if (ch == 1 && header.nMode == 1 && (header.nModeExtension & 1)) {
    m_nIntensityScale = static_cast<int>(sfc & 1);
    const unsigned isc = sfc >> 1;
    if (isc < 180) {
      aSlen[0] = isc / 36, aSlen[1] = (isc % 36) / 6, aSlen[2] = isc % 6;
      nTable = 3;
    } else if (isc < 244) {
      const unsigned v = isc - 180;
      aSlen[0] = (v % 64) >> 4, aSlen[1] = (v % 16) >> 2, aSlen[2] = v % 4;
      nTable = 4;
    } else {
      const unsigned v = isc - 244;
      aSlen[0] = v / 3, aSlen[1] = v % 3;
      nTable = 5;
    }
    g.bPreflag = false;
  } else if (sfc < 400) {
    aSlen[0] = (sfc >> 4) / 5, aSlen[1] = (sfc >> 4) % 5, aSlen[2] = (sfc & 15) >> 2, aSlen[3] = sfc & 3;
    nTable = 0;
  } else if (sfc < 500) {
    const unsigned v = sfc - 400;
    aSlen[0] = (v >> 2) / 5, aSlen[1] = (v >> 2) % 5, aSlen[2] = v & 3;
    nTable = 1;
  } else {
    const unsigned v = sfc - 500;
    aSlen[0] = v / 3, aSlen[1] = v % 3;
    nTable = 2;
    // MPEG-2 side information has no preflag bit; this range of values implies it.
    g.bPreflag = true;
  }
  const int nColumn = g.nBlockType == 2 ? (g.bMixed ? 2 : 1) : 0;
  int aValues[39] = {};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < kLsfBandCounts[nTable][nColumn][i]; ++k, ++n) aValues[n] = static_cast<int>(bits.Read(aSlen[i]));
  }
  int i = 0;
  if (nColumn == 0) {
    for (int sfb = 0; sfb < 21; ++sfb, ++i) sf.aLong[sfb] = aValues[i];
    sf.aLong[21] = 0;
    return;
  }
  if (g.bMixed) {
    for (int sfb = 0; sfb < 6; ++sfb, ++i) sf.aLong[sfb] = aValues[i];
  }
  for (int sfb = FirstShortBand(g); sfb < 12; ++sfb) {
    for (int w = 0; w < 3; ++w, ++i) sf.aShort[sfb][w] = aValues[i];
  }
  for (int w = 0; w < 3; ++w) sf.aShort[12][w] = 0;
}

int Mp3Layer3::DecodeValues(Mp3BitReader& reader, const Mp3Granule& g, std::size_t nEndBit) {
  // A local copy of the reader lives in registers through the loops.
  Mp3BitReader bits = reader;
  const int nCount = DecodeValues(bits, g, nEndBit, m_aValues);
  reader = bits;
  return nCount;
}

// Decodes pairs in up to three regions, then quadruples of -1, 0 and 1 until the granule's bits or
// the 576 lines run out. Parse caps nBigValues at 288, which keeps the pair loop inside pOut.
int Mp3Layer3::DecodeValues(Mp3BitReader& bits, const Mp3Granule& g, std::size_t nEndBit, int* pOut) {
  const Mp3Huffman& huffman = Shared().huffman;
  const int nBigEnd = static_cast<int>(g.nBigValues * 2);
  // Region ends are cut to the big values: with 20 pairs and region starts 36 and 576 they become
  // 36, 40 and 40, which leaves the third region empty.
  const int aRegionEnd[3] = {std::min(static_cast<int>(g.nRegion1Start), nBigEnd),
                             std::min(static_cast<int>(g.nRegion2Start), nBigEnd), nBigEnd};
  int i = 0;
  for (int r = 0; r < 3; ++r) {
    const int nEnd = std::max(aRegionEnd[r], i);
    const int nTable = static_cast<int>(g.aTable[r]);
    if (nTable == 0) {
      for (; i < nEnd; ++i) pOut[i] = 0;
      continue;
    }
    if (!huffman.HasPairs(nTable)) return -1;
    const unsigned nLinbits = static_cast<unsigned>(Mp3Huffman::Linbits(nTable));
    for (; i < nEnd; i += 2) {
      bits.Refill();
      const unsigned v = huffman.DecodePair(nTable, bits);
      // The order of the reads is fixed: escape bits of x, sign of x, then the same for y. A value
      // of 15 with 4 escape bits holding 5 becomes 20; a zero has no sign bit.
      int x = static_cast<int>(v >> 4);
      int y = static_cast<int>(v & 15);
      // After the refill the escape and sign bits (at most 28) are in the cache.
      if (x == 15 && nLinbits) x += static_cast<int>(bits.Take(nLinbits));
      if (x && bits.Take(1)) x = -x;
      if (y == 15 && nLinbits) y += static_cast<int>(bits.Take(nLinbits));
      if (y && bits.Take(1)) y = -y;
      pOut[i] = x;
      pOut[i + 1] = y;
    }
  }
  while (i + 4 <= 576 && bits.Position() < nEndBit) {
    bits.Refill();
    const unsigned q = huffman.DecodeQuad(static_cast<int>(g.nCount1Table), bits);
    int a[4] = {static_cast<int>((q >> 3) & 1), static_cast<int>((q >> 2) & 1), static_cast<int>((q >> 1) & 1),
                static_cast<int>(q & 1)};
    for (int& value : a)
      if (value && bits.Take(1)) value = -value;
    // A quadruple that runs past the granule's bits is not part of it.
    if (bits.Position() > nEndBit) break;
    for (int k = 0; k < 4; ++k) pOut[i + k] = a[k];
    i += 4;
  }
  // Without trailing zeros the count marks the last non-zero line, from which Stereo tells where
  // intensity coding starts. Entries of pOut from i on may be left over from an earlier channel,
  // so readers must stop at the count.
  int nCount = i;
  while (nCount > 0 && pOut[nCount - 1] == 0) --nCount;
  return nCount;
}

void Mp3Layer3::Requantize(const Mp3Header& header, const Mp3Granule& g, int ch, int nLines, float* pOut) const {
  const Tables& t = Shared();
  const Mp3BandTable& bands = Bands(header.nMpeg1, header.nSampleIndex);
  const Scalefactors& sf = m_aScalefactors[ch];
  const int nBase = static_cast<int>(g.nGlobalGain) - 210;
  // A scale-factor step lowers the exponent by 2 or 4 quarters, that is the amplitude by sqrt(2)
  // or 2. With global gain 210, shift 1, no preflag and factor 3, q = -6 and the gain is 2^-1.5,
  // about 0.354.
  const int nShift = 1 + static_cast<int>(g.nScalefacScale);
  const float* pPow43 = t.aPow43 + kMaxValue - 1;
  auto scale = [&](int nFrom, int nTo, float fGain) {
    for (int i = nFrom; i < nTo; ++i) pOut[i] = pPow43[m_aValues[i]] * fGain;
  };
  int nLongBands = 22;
  if (g.nBlockType == 2) nLongBands = g.bMixed ? MixedLongBands(bands) : 0;
  for (int sfb = 0; sfb < nLongBands; ++sfb) {
    const int nFrom = bands.aLong[sfb];
    if (nFrom >= nLines) return;
    const int nPre = g.bPreflag ? kPretab[sfb] : 0;
    scale(nFrom, std::min<int>(bands.aLong[sfb + 1], nLines), t.Gain(nBase - ((sf.aLong[sfb] + nPre) << nShift)));
  }
  if (g.nBlockType != 2) return;
  for (int sfb = FirstShortBand(g); sfb < 13; ++sfb) {
    const int nWidth = bands.aShort[sfb + 1] - bands.aShort[sfb];
    const int nStart = 3 * bands.aShort[sfb];
    if (nStart >= nLines) return;
    for (int w = 0; w < 3; ++w) {
      const int nFrom = nStart + w * nWidth;
      // Each step of subblock gain takes 8 from q and so divides the amplitude of this window by
      // 4.
      const int q = nBase - 8 * static_cast<int>(g.aSubblockGain[w]) - (sf.aShort[sfb][w] << nShift);
      scale(nFrom, std::min(nFrom + nWidth, nLines), t.Gain(q));
    }
  }
}

void Mp3Layer3::Stereo(const Mp3Header& header, const Mp3Granule& right, float aLines[2][576],
                       const int aCount[2]) const {
  const bool bMs = (header.nModeExtension & 2) != 0;
  float* pLeft = aLines[0];
  float* pRight = aLines[1];
  auto middleSide = [&](int nFrom, int nTo) { MiddleSide(pLeft, pRight, nFrom, nTo); };
  if (!(header.nModeExtension & 1)) {
    middleSide(0, std::max(aCount[0], aCount[1]));
    return;
  }
  const Mp3BandTable& bands = Bands(header.nMpeg1, header.nSampleIndex);
  const Scalefactors& sf = m_aScalefactors[1];
  if (right.nBlockType != 2) {
    // Bands above the right channel's last non-zero line are intensity coded.
    for (int sfb = 0; sfb < 22; ++sfb) {
      const int nFrom = bands.aLong[sfb], nTo = bands.aLong[sfb + 1];
      // Band 21 has no transmitted factor and borrows the intensity position of band 20; in short
      // blocks band 12 borrows from band 11 in the same way.
      const int nSource = sfb < 21 ? sfb : 20;
      if (nFrom < aCount[1]) {
        if (bMs) middleSide(nFrom, nTo);
        continue;
      }
      IntensityBand(header, pLeft + nFrom, pRight + nFrom, nTo - nFrom, sf.aLong[nSource], bMs);
    }
    return;
  }
  // Short blocks: each window has its own intensity start. The long part of a mixed block
  // is not intensity coded.
  const int nFirst = FirstShortBand(right);
  if (right.bMixed && bMs) middleSide(0, 3 * bands.aShort[nFirst]);
  for (int w = 0; w < 3; ++w) {
    // One below the first band stands for an empty window, whose short bands then all go to
    // IntensityBand. The search runs downwards and ends at the highest band with a non-zero line.
    int nLastBand = nFirst - 1;
    for (int sfb = 12; sfb >= nFirst && nLastBand < nFirst; --sfb) {
      const int nWidth = bands.aShort[sfb + 1] - bands.aShort[sfb];
      const float* p = pRight + 3 * bands.aShort[sfb] + w * nWidth;
      for (int i = 0; i < nWidth; ++i) {
        if (p[i] != 0.0f) {
          nLastBand = sfb;
          break;
        }
      }
    }
    for (int sfb = nFirst; sfb < 13; ++sfb) {
      const int nWidth = bands.aShort[sfb + 1] - bands.aShort[sfb];
      const int nFrom = 3 * bands.aShort[sfb] + w * nWidth;
      const int nSource = sfb < 12 ? sfb : 11;
      if (sfb <= nLastBand) {
        if (bMs) middleSide(nFrom, nFrom + nWidth);
        continue;
      }
      IntensityBand(header, pLeft + nFrom, pRight + nFrom, nWidth, sf.aShort[nSource][w], bMs);
    }
  }
}

void Mp3Layer3::IntensityBand(const Mp3Header& header, float* pLeft, float* pRight, int nCount, int nPos,
                              bool bMs) const {
  const Tables& t = Shared();
  float fLeft = 1.0f, fRight = 1.0f;
  // In MPEG-1 the positions 7 and above have no ratio: such a band is not intensity coded.
  // In MPEG-2 every transmitted position has its factor (the table covers all 5-bit values),
  // so every band above the right channel's coded lines is intensity coded.
  if (header.nMpeg1 && nPos >= 7) {
    if (bMs) MiddleSide(pLeft, pRight, 0, nCount);
    return;
  }
  if (header.nMpeg1) {
    fLeft = t.aIntensity[nPos][0];
    fRight = t.aIntensity[nPos][1];
  } else {
    // Position 0 leaves both factors at 1; an odd one lowers the left channel, an even one the
    // right. Scale 0, position 3: left times 2^-0.5, about 0.707.
    const float k = t.aIntensityLsf[m_nIntensityScale][nPos & 63];
    if (nPos & 1)
      fLeft = k;
    else if (nPos != 0)
      fRight = k;
  }
  for (int i = 0; i < nCount; ++i) {
    const float x = pLeft[i];
    pLeft[i] = x * fLeft;
    pRight[i] = x * fRight;
  }
}

void Mp3Layer3::Reorder(const Mp3Header& header, const Mp3Granule& g, float* pLines) {
  const Mp3BandTable& bands = Bands(header.nMpeg1, header.nSampleIndex);
  float aTemp[576];
  const int nFirst = FirstShortBand(g);
  for (int sfb = nFirst; sfb < 13; ++sfb) {
    const int nWidth = bands.aShort[sfb + 1] - bands.aShort[sfb];
    const int nStart = 3 * bands.aShort[sfb];
    for (int w = 0; w < 3; ++w)
      for (int j = 0; j < nWidth; ++j) aTemp[nStart + 3 * j + w] = pLines[nStart + w * nWidth + j];
  }
  const int nFrom = 3 * bands.aShort[nFirst];
  // aTemp is unset below nFrom, where the long part of a mixed block lies, so the copy must not
  // start earlier.
  std::memcpy(pLines + nFrom, aTemp + nFrom, sizeof(float) * static_cast<std::size_t>(576 - nFrom));
}

void Mp3Layer3::Antialias(const Mp3Granule& g, float* pLines, int nLines) {
  if (g.nBlockType == 2 && !g.bMixed) return;
  const Tables& t = Shared();
  const int nLast = g.nBlockType == 2 ? 1 : std::min(31, (nLines + 17) / 18);
  for (int sb = 1; sb <= nLast; ++sb) {
    float* p = pLines + 18 * sb;
    for (int i = 0; i < 8; ++i) {
      const float a = p[-1 - i], b = p[i];
      p[-1 - i] = a * t.aCs[i] - b * t.aCa[i];
      p[i] = b * t.aCs[i] + a * t.aCa[i];
    }
  }
}

}  // namespace mp3
