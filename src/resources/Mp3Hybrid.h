// The hybrid filterbank of one channel: the inverse MDCT of every subband with the block
// type's window, overlap-add with the previous granule and the frequency inversion of the odd
// subbands. Its output feeds the polyphase synthesis.
#pragma once

#include "resources/Mp3SideInfo.h"

namespace mp3 {

class Mp3Hybrid {
 public:
  // aLines: 576 lines (18 per subband); nSubbands: subbands from 0 that hold data;
  // aOut: [time slot][subband].
  void Process(const Mp3Granule& g, const float* pLines, int nSubbands, float aOut[18][32]);
  void Clear();

 private:
  float m_aOverlap[32][18] = {};
};

}  // namespace mp3
