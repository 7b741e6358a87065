/*
 * Splits a frame header into its bit fields and derives from them the rates and the frame length,
 * by which the decoder steps through the stream.
 */
#include "resources/Mp3Header.h"

#include "resources/Mp3Tables.h"

namespace mp3 {

Mp3Header::Mp3Header(std::uint32_t h)
    : uRaw(h),
      nMpeg1(static_cast<int>((h >> 19) & 1)),
      nLayer(static_cast<int>((h >> 17) & 3)),
      nProtection(static_cast<int>((h >> 16) & 1)),
      nBitrateIndex(static_cast<int>((h >> 12) & 15)),
      nSampleIndex(static_cast<int>((h >> 10) & 3)),
      nPadding(static_cast<int>((h >> 9) & 1)),
      nPrivate(static_cast<int>((h >> 8) & 1)),
      nMode(static_cast<int>((h >> 6) & 3)),
      nModeExtension(static_cast<int>((h >> 4) & 3)),
      nCopyright(static_cast<int>((h >> 3) & 1)),
      nOriginal(static_cast<int>((h >> 2) & 1)),
      nEmphasis(static_cast<int>(h & 3)) {}

bool Mp3Header::IsDecodableLayer3() const {
  return IsSync(uRaw) && nLayer == 1 && nBitrateIndex != 0 && nBitrateIndex != 15 && nSampleIndex != 3;
}

bool Mp3Header::SameStream(const Mp3Header& other) const {
  // Bitrate, padding and mode extension are left out because they may change from frame to frame;
  // comparing them would reject streams of variable bitrate.
  return nMpeg1 == other.nMpeg1 && nLayer == other.nLayer && nProtection == other.nProtection &&
         nSampleIndex == other.nSampleIndex && nMode == other.nMode && nCopyright == other.nCopyright &&
         nOriginal == other.nOriginal;
}

int Mp3Header::BitrateKbps() const { return Bitrate(nMpeg1, nBitrateIndex); }

int Mp3Header::SampleRate() const { return mp3::SampleRate(nMpeg1, nSampleIndex); }

int Mp3Header::FrameLength() const {
  const int nRate = SampleRate();
  const int nBitrate = BitrateKbps();
  if (nRate == 0 || nBitrate == 0) return 0;
  // The factor is the samples per frame over 8 bits: 1152 / 8 = 144 or 576 / 8 = 72. 128 kbps at
  // 44100 Hz gives 18432000 / 44100, cut to 417, or 418 with padding.
  return nBitrate * 1000 * (nMpeg1 ? 144 : 72) / nRate + nPadding;
}

}  // namespace mp3
