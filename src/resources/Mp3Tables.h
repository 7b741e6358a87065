// Fixed tables of MPEG audio Layer III: bitrates, sampling rates, scale-factor bands and the
// scale-factor bit widths of both MPEG versions.
#pragma once

#include <cstdint>

namespace mp3 {

// Layer III bitrate in kbit/s by version (1 = MPEG-1, 0 = MPEG-2) and index; 0 for free format.
int Bitrate(int mpeg1, int index);
// Sampling rate by version and index 0 to 2 (index 3 is reserved and answers 0).
int SampleRate(int mpeg1, int index);

// Scale-factor band boundaries: 23 for long blocks, 14 for short blocks (in lines of one window).
struct Mp3BandTable {
  std::uint16_t aLong[23];
  std::uint16_t aShort[14];
};
const Mp3BandTable& Bands(int mpeg1, int sampleIndex);

// Amplification of the upper long bands when the preflag is set.
extern const std::uint8_t kPretab[22];

// MPEG-1 scale-factor bit widths by scalefac_compress.
extern const std::uint8_t kSlen1[16];
extern const std::uint8_t kSlen2[16];

// MPEG-2 number of scale factors per slen group: [table][0 long, 1 short, 2 mixed][group].
extern const std::uint8_t kLsfBandCounts[6][3][4];

}  // namespace mp3
