// The sums of the microphone test: how many buffers a recording takes, how loud a block is,
// how the meter follows it, and where the meter's colours end. Integers throughout, as the
// meter and the progress bar show them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tallo {

inline constexpr int kSamplesPerSecond = 11025;
inline constexpr int kBitsPerSample = 8;
inline constexpr int kBufferBytes = 1102;
inline constexpr int kRecordMilliseconds = 10000;
inline constexpr std::uint8_t kSilence = 128;
// A recording whose loudest block sums to this or less heard nothing at all.
inline constexpr unsigned long kSilentBlockSum = 5;

// The bytes of a recording of that length (a channel count of 0 counts as 1).
long RecordingBytes(int milliseconds, int channels);
// The buffers of 1,102 bytes that hold it, rounded up; 0 when it has no bytes.
int BufferCount(int milliseconds, int channels);

// The distance of every byte from silence, summed.
unsigned long BlockSum(const std::uint8_t* data, std::size_t bytes);
// 2 x sum / bytes, at most 255; 0 for a block that came back empty.
int BlockLevel(unsigned long sum, std::size_t bytes);
// The meter's next value: (block level + 4 x smoothed) / 5.
int SmoothLevel(int blockLevel, int smoothed);
// The progress bar's position after `done` of `total` blocks (0 for no total).
int ProgressPercent(int done, int total);

// The meter's row for a value: h - h x v / d.
int MeterY(int value, int height, int range);

}  // namespace tallo
