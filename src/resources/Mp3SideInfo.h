// The side information of one Layer III frame: where its main data begins and, for every
// granule and channel, how its spectrum is coded.
#pragma once

#include <cstdint>

#include "resources/Mp3Header.h"

namespace mp3 {

struct Mp3Granule {
  unsigned nPart23Length = 0;  // bits of scale factors and Huffman data
  unsigned nBigValues = 0;
  unsigned nGlobalGain = 0;
  unsigned nScalefacCompress = 0;
  unsigned nBlockType = 0;  // 0 normal, 1 start, 2 short, 3 stop
  bool bMixed = false;
  unsigned aTable[3] = {};
  unsigned aSubblockGain[3] = {};
  unsigned nRegion1Start = 0;  // first line of region 1
  unsigned nRegion2Start = 0;
  bool bPreflag = false;
  unsigned nScalefacScale = 0;
  unsigned nCount1Table = 0;
};

struct Mp3SideInfo {
  unsigned nMainDataBegin = 0;  // bytes of main data taken from earlier frames
  unsigned aScfsi[2][4] = {};
  Mp3Granule aGranule[2][2];  // [granule][channel]

  // Parses the side information that follows the header (and CRC); false for values no
  // stream may hold (big values above 288, a switched window of block type 0).
  bool Parse(const Mp3Header& header, const std::uint8_t* pData, int nBytes);
};

}  // namespace mp3
