/*
 * Unpacks the side information bit by bit into the fields that steer Mp3Layer3. The fields have no
 * markers, so each read depends on the ones before it, and even unused bits have to be read to
 * keep the position.
 */
#include "resources/Mp3SideInfo.h"

#include <algorithm>

#include "resources/Mp3BitReader.h"
#include "resources/Mp3Tables.h"

namespace mp3 {

bool Mp3SideInfo::Parse(const Mp3Header& header, const std::uint8_t* pData, int nBytes) {
  if (nBytes < header.SideInfoSize()) return false;
  Mp3BitReader bits(pData, static_cast<std::size_t>(header.SideInfoSize()));
  const int nChannels = header.Channels();
  const Mp3BandTable& bands = Bands(header.nMpeg1, header.nSampleIndex);
  if (header.nMpeg1) {
    nMainDataBegin = bits.Read(9);
    bits.Read(nChannels == 1 ? 5 : 3);
    for (int ch = 0; ch < nChannels; ++ch)
      for (int b = 0; b < 4; ++b) aScfsi[ch][b] = bits.Read(1);
  } else {
    nMainDataBegin = bits.Read(8);
    bits.Read(nChannels == 1 ? 1 : 2);
  }
  for (int gr = 0; gr < header.Granules(); ++gr) {
    for (int ch = 0; ch < nChannels; ++ch) {
      Mp3Granule& g = aGranule[gr][ch];
      g = Mp3Granule{};
      g.nPart23Length = bits.Read(12);
      g.nBigValues = bits.Read(9);
      g.nGlobalGain = bits.Read(8);
      g.nScalefacCompress = bits.Read(header.nMpeg1 ? 4 : 9);
      if (bits.Read(1)) {
        g.nBlockType = bits.Read(2);
        g.bMixed = bits.Read(1) != 0;
        g.aTable[0] = bits.Read(5);
        g.aTable[1] = bits.Read(5);
        for (unsigned& gain : g.aSubblockGain) gain = bits.Read(3);
        if (g.nBlockType == 0) return false;
        // Here the stream gives two tables and no region sizes. Region 2 starting at 576 is empty,
        // so the unset third table is not used.
        g.nRegion1Start = g.nBlockType == 2 ? 36u : bands.aLong[8];
        g.nRegion2Start = 576;
      } else {
        for (unsigned& table : g.aTable) table = bits.Read(5);
        const unsigned nRegion0 = bits.Read(4);
        const unsigned nRegion1 = bits.Read(3);
        // The stored counts are one less than the bands they cover: 7 and 5 select boundaries 8
        // and 14. The largest sum, 15 + 7 + 2 = 24, would pass the last boundary, 22.
        g.nRegion1Start = bands.aLong[std::min(nRegion0 + 1, 22u)];
        g.nRegion2Start = bands.aLong[std::min(nRegion0 + nRegion1 + 2, 22u)];
      }
      if (header.nMpeg1) g.bPreflag = bits.Read(1) != 0;
      g.nScalefacScale = bits.Read(1);
      g.nCount1Table = bits.Read(1);
      if (g.nBigValues > 288) return false;
    }
  }
  return true;
}

}  // namespace mp3
