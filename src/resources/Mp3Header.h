// One MPEG audio frame header, parsed from its four bytes taken as a big-endian value.
#pragma once

#include <cstdint>

namespace mp3 {

struct Mp3Header {
  explicit Mp3Header(std::uint32_t h = 0);

  // True for the first 12 bits all set (the sync this system accepts).
  static bool IsSync(std::uint32_t h) { return (h & 0xFFF00000u) == 0xFFF00000u; }

  // A Layer III header whose bitrate and sampling rate are usable (not free format,
  // not a reserved index).
  bool IsDecodableLayer3() const;

  // The fields a stream must keep from frame to frame.
  bool SameStream(const Mp3Header& other) const;

  int Channels() const { return nMode == 3 ? 1 : 2; }
  int BitrateKbps() const;
  int SampleRate() const;
  // Bytes of the whole frame; 0 when the bitrate or rate is unusable.
  int FrameLength() const;
  int SideInfoSize() const { return nMpeg1 ? (Channels() == 1 ? 17 : 32) : (Channels() == 1 ? 9 : 17); }
  int HeaderSize() const { return nProtection ? 4 : 6; }
  int Granules() const { return nMpeg1 ? 2 : 1; }
  // Sample frames the frame decodes to.
  int SamplesPerFrame() const { return 576 * Granules(); }

  std::uint32_t uRaw = 0;
  int nMpeg1 = 0;       // version bit: 1 MPEG-1, 0 MPEG-2
  int nLayer = 0;       // layer field: 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved
  int nProtection = 0;  // 0: a CRC follows the header
  int nBitrateIndex = 0;
  int nSampleIndex = 0;
  int nPadding = 0;
  int nPrivate = 0;
  int nMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
  int nModeExtension = 0;
  int nCopyright = 0;
  int nOriginal = 0;
  int nEmphasis = 0;
};

}  // namespace mp3
