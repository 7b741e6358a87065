// Decodes the spectrum of one Layer III granule: scale factors, Huffman data, requantisation,
// middle/side and intensity stereo, reordering of short blocks and alias reduction. The result
// is the input of the hybrid filterbank (Mp3Hybrid), 576 lines per channel.
#pragma once

#include "resources/Mp3BitReader.h"
#include "resources/Mp3Header.h"
#include "resources/Mp3SideInfo.h"

namespace mp3 {

class Mp3Layer3 {
 public:
  // Decodes granule gr of all channels from the main data. The granule's data starts at bit
  // nStartBit; no channel reads past nLimitBit. aLines gets the lines of each channel,
  // aSubbands the number of subbands (from 0) that hold data.
  void DecodeGranule(const Mp3Header& header, const Mp3SideInfo& side, int gr, Mp3BitReader& bits,
                     std::size_t nStartBit, std::size_t nLimitBit, float aLines[2][576], int aSubbands[2]);

 private:
  struct Scalefactors {
    int aLong[22] = {};
    int aShort[13][3] = {};
  };

  void ReadScalefactorsMpeg1(Mp3BitReader& bits, const Mp3SideInfo& side, int gr, int ch);
  void ReadScalefactorsMpeg2(Mp3BitReader& bits, const Mp3Header& header, Mp3Granule& g, int ch);
  // Huffman values into m_aValues; returns the line after the last one decoded, -1 for bad data.
  int DecodeValues(Mp3BitReader& reader, const Mp3Granule& g, std::size_t nEndBit);
  static int DecodeValues(Mp3BitReader& bits, const Mp3Granule& g, std::size_t nEndBit, int* pOut);
  void Requantize(const Mp3Header& header, const Mp3Granule& g, int ch, int nLines, float* pOut) const;
  void Stereo(const Mp3Header& header, const Mp3Granule& right, float aLines[2][576], const int aCount[2]) const;
  void IntensityBand(const Mp3Header& header, float* pLeft, float* pRight, int nCount, int nPos, bool bMs) const;
  static void Reorder(const Mp3Header& header, const Mp3Granule& g, float* pLines);
  static void Antialias(const Mp3Granule& g, float* pLines, int nLines);

  Scalefactors m_aScalefactors[2];
  int m_nIntensityScale = 0;
  int m_aValues[576] = {};
};

}  // namespace mp3
