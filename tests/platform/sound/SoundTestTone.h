// Test helpers: PCM formats and a sine tone, and a frequency estimate of played samples.
#pragma once

#include "platform/sound/SoundTypes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace soundtest {

inline WAVEFORMATEX Pcm(DWORD rate, WORD channels, WORD bits) {
  WAVEFORMATEX f;
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// 16-bit mono sine samples as bytes.
inline std::vector<std::uint8_t> SineBytes(double hz, DWORD rate, DWORD frames, double amplitude = 12000.0) {
  std::vector<std::uint8_t> bytes(frames * 2);
  for (DWORD i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(std::lrint(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    std::memcpy(bytes.data() + 2 * i, &v, 2);
  }
  return bytes;
}

// Upward zero crossings per second of one channel of interleaved samples.
inline double Frequency(const std::vector<std::int16_t>& samples, int channels, int channel, DWORD rate) {
  std::size_t crossings = 0;
  const std::size_t frames = samples.size() / channels;
  for (std::size_t i = 1; i < frames; ++i) {
    if (samples[(i - 1) * channels + channel] < 0 && samples[i * channels + channel] >= 0) ++crossings;
  }
  return frames == 0 ? 0.0 : static_cast<double>(crossings) * rate / static_cast<double>(frames);
}

}  // namespace soundtest
