/*
 * Decodes IMA ADPCM blocks from a stream into interleaved 16-bit samples. Decode copies out of
 * per-channel buffers and calls DecodeBlock whenever they run empty. DecodeBlock reads one block,
 * restarts each channel's predictor and step index from the block header and expands the rest
 * through DecodeNibble. Samples left over from a block wait for the next call, so requests need
 * not match block boundaries. With an invalid format no buffers are set up and Decode returns 0.
 */
#include "resources/TDecompressImaAdpcmMs.h"

#include <algorithm>
#include <cstring>

#include "resources/TStream.h"

namespace {

constexpr int kSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Magnitudes 0 to 3 lower the step index and 4 to 7 raise it; both halves are equal because bit 3
// is only the sign.
constexpr int kIndexAdjust[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Blocks larger than this are no format any encoder writes.
constexpr unsigned kMaxSamplesPerBlock = 0x10000;

}  // namespace

TDecompressImaAdpcmMs::TDecompressImaAdpcmMs(TStream* stream, unsigned samplesPerBlock, unsigned channels)
    : m_pStream(stream),
      m_nChannels(channels),
      m_nSamplesPerBlock(samplesPerBlock),
      m_bValid(IsValidFormat(samplesPerBlock, channels)) {
  if (!m_bValid) return;
  m_nBlockSize = BlockSize(samplesPerBlock, channels);
  m_block.resize(m_nBlockSize);
  for (unsigned ch = 0; ch < channels; ++ch) m_samples[ch].resize(samplesPerBlock);
}

bool TDecompressImaAdpcmMs::IsValidFormat(unsigned samplesPerBlock, unsigned channels) {
  // One sample comes from the header and the rest in groups of eight: 505 passes, as 504 / 8 = 63,
  // but 512 does not.
  return (channels == 1 || channels == 2) && samplesPerBlock >= 1 && samplesPerBlock <= kMaxSamplesPerBlock &&
         (samplesPerBlock - 1) % 8 == 0;
}

unsigned TDecompressImaAdpcmMs::BlockSize(unsigned samplesPerBlock, unsigned channels) {
  // Each channel has 4 header bytes and half a byte per further sample: 505 samples give 512 / 2 =
  // 256 bytes, which is 4 + 252.
  return channels * ((samplesPerBlock + 7) / 2);
}

std::int16_t TDecompressImaAdpcmMs::DecodeNibble(unsigned nibble, int& predictor, int& index) {
  const int step = kSteps[index];
  // With step 7 and nibble 5 the difference is 0 + 1 + 7 = 8, and the index then rises by 4.
  int difference = step >> 3;
  if (nibble & 1) difference += step >> 2;
  if (nibble & 2) difference += step >> 1;
  if (nibble & 4) difference += step;
  predictor = std::clamp(nibble & 8 ? predictor - difference : predictor + difference, -32768, 32767);
  // The clamp keeps the index inside the 89-entry step table.
  index = std::clamp(index + kIndexAdjust[nibble & 15], 0, 88);
  return static_cast<std::int16_t>(predictor);
}

void TDecompressImaAdpcmMs::DecodeBlock() {
  const UINT got = m_pStream ? m_pStream->Read(m_block.data(), m_nBlockSize) : 0;
  // Past the data the block is silence.
  std::memset(m_block.data() + got, 0, m_nBlockSize - got);
  int predictor[2] = {0, 0};
  int index[2] = {0, 0};
  const std::uint8_t* p = m_block.data();
  for (unsigned ch = 0; ch < m_nChannels; ++ch, p += 4) {
    predictor[ch] = static_cast<std::int16_t>(p[0] | p[1] << 8);
    // A step index above the table's end starts the channel at the largest step.
    index[ch] = std::min<int>(p[2], 88);
    // The header's predictor is itself the first sample, which is why writing goes on at 1.
    m_samples[ch][0] = static_cast<std::int16_t>(predictor[ch]);
  }
  unsigned written = 1;
  const unsigned groups = (m_nSamplesPerBlock - 1) / 8;
  for (unsigned g = 0; g < groups; ++g, written += 8) {
    // Stereo data alternates between the channels every four bytes, or eight samples.
    for (unsigned ch = 0; ch < m_nChannels; ++ch, p += 4) {
      std::int16_t* out = m_samples[ch].data() + written;
      for (int b = 0; b < 4; ++b) {
        // The low nibble holds the earlier of the two samples.
        out[2 * b] = DecodeNibble(p[b] & 15, predictor[ch], index[ch]);
        out[2 * b + 1] = DecodeNibble(p[b] >> 4, predictor[ch], index[ch]);
      }
    }
  }
  m_nRead = 0;
  m_nAvailable = m_nSamplesPerBlock;
}

unsigned TDecompressImaAdpcmMs::Decode(void* buffer, unsigned count) {
  if (!m_bValid || !buffer) return 0;
  auto* out = static_cast<std::int16_t*>(buffer);
  // The count covers both channels together: a stereo request for 7 gives 3 frames and returns 6.
  const unsigned frames = count / m_nChannels;
  unsigned done = 0;
  while (done < frames) {
    if (m_nAvailable == 0) DecodeBlock();
    const unsigned take = std::min(frames - done, m_nAvailable);
    if (m_nChannels == 1) {
      std::memcpy(out + done, m_samples[0].data() + m_nRead, take * sizeof(std::int16_t));
    } else {
      for (unsigned i = 0; i < take; ++i) {
        out[2 * (done + i)] = m_samples[0][m_nRead + i];
        out[2 * (done + i) + 1] = m_samples[1][m_nRead + i];
      }
    }
    m_nRead += take;
    m_nAvailable -= take;
    done += take;
  }
  // The end of the stream does not shorten the result, since blocks past it decode to zeros; the
  // caller must know the length.
  return done * m_nChannels;
}
