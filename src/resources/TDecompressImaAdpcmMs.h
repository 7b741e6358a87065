// Decodes the blocks of a WAVE file with format tag 17 (Microsoft IMA ADPCM) into 16-bit PCM,
// block by block, straight from the sound resource's data stream.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/AbstractDecompressor.h"

class TStream;

class TDecompressImaAdpcmMs : public AbstractDecompressor {
 public:
  // The stream is not owned. A format this decoder cannot follow (not 1 or 2 channels,
  // samples per block that are not 1 plus a multiple of 8) decodes to nothing.
  TDecompressImaAdpcmMs(TStream* stream, unsigned samplesPerBlock, unsigned channels);

  static bool IsValidFormat(unsigned samplesPerBlock, unsigned channels);
  // Bytes of one block: channels x ((samples per block + 7) / 2).
  static unsigned BlockSize(unsigned samplesPerBlock, unsigned channels);

  // count is in 16-bit values for all channels together (interleaved left, right); only
  // whole sample frames are delivered.
  unsigned Decode(void* buffer, unsigned count) override;
  // The next Decode reads a new block from the stream's current position.
  void Reset() override { m_nAvailable = 0; }

  // Decodes one nibble for a channel state; exposed for the tests of the standard's steps.
  static std::int16_t DecodeNibble(unsigned nibble, int& predictor, int& index);

 private:
  void DecodeBlock();

  TStream* m_pStream = nullptr;
  unsigned m_nChannels = 1;
  unsigned m_nSamplesPerBlock = 0;
  unsigned m_nBlockSize = 0;
  bool m_bValid = false;
  std::vector<std::uint8_t> m_block;
  std::vector<std::int16_t> m_samples[2];
  unsigned m_nRead = 0;
  unsigned m_nAvailable = 0;
};
