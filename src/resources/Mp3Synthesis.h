// The polyphase synthesis filterbank of one channel: 32 subband samples in, 32 PCM samples
// out. The matrixing is a fast 32-point DCT; the windowing runs over a ring of the last 16
// matrixed blocks.
#pragma once

#include <cstdint>

namespace mp3 {

class Mp3Synthesis {
 public:
  // Turns one time slot of 32 subband samples into 32 signed 16-bit samples written at
  // pOut[0], pOut[nStride], ... (rounded to the nearest integer and clamped).
  void Run(const float* pSubbands, std::int16_t* pOut, int nStride);
  void Clear();

 private:
  float m_aBlocks[16][64] = {};
  int m_nNewest = 0;
};

}  // namespace mp3
