/*
 * Turns a recording length into bytes and buffers, and a block's bytes into a sum, a level and a
 * smoothed meter value, without keeping state. Integer division drops remainders, except in
 * BufferCount.
 */
#include "utilities/tallo/AudioTestArithmetic.h"

#include <algorithm>

namespace tallo {

long RecordingBytes(int milliseconds, int channels) {
  const long perSecond = static_cast<long>(kBitsPerSample) * kSamplesPerSecond * std::max(channels, 1) / 8;
  return static_cast<long>(milliseconds) * perSecond / 1000;
}

int BufferCount(int milliseconds, int channels) {
  const long bytes = RecordingBytes(milliseconds, channels);
  if (bytes <= 0) return 0;
  // Ten seconds of one channel are 110,250 bytes: (110250 + 1101) / 1102 gives 101 buffers.
  return static_cast<int>((bytes + kBufferBytes - 1) / kBufferBytes);
}

unsigned long BlockSum(const std::uint8_t* data, std::size_t bytes) {
  unsigned long sum = 0;
  for (std::size_t i = 0; i < bytes; ++i) sum += static_cast<unsigned long>(data[i] > kSilence ? data[i] - kSilence : kSilence - data[i]);
  return sum;
}

int BlockLevel(unsigned long sum, std::size_t bytes) {
  // A buffer returned without bytes (its device went away) is a block of level 0.
  if (bytes == 0) return 0;
  return static_cast<int>(std::min<unsigned long>(2 * sum / bytes, 255));
}

// From 0, a steady level of 100 gives 20, 36, then 48 (244 / 5).
int SmoothLevel(int blockLevel, int smoothed) { return (blockLevel + 4 * smoothed) / 5; }

int ProgressPercent(int done, int total) { return total > 0 ? done * 100 / total : 0; }

int MeterY(int value, int height, int range) {
  if (range == 0) return height;
  return height - height * value / range;
}

}  // namespace tallo
