// Movie time. The program counts movie time in units of 1/600 s; inside the movie layer times are
// ticks of 1/600,000 s, so that frame times at 30 or 25 frames per second and sound positions stay
// exact enough, and a unit is exactly 1000 ticks.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr int kMovieTimeScale = 600;
inline constexpr std::int64_t kMovieTicksPerSecond = 600000;
inline constexpr std::int64_t kMovieTicksPerUnit = kMovieTicksPerSecond / kMovieTimeScale;

// The output format of movie sound: 16-bit stereo at this rate.
inline constexpr int kMovieSoundRate = 44100;

inline constexpr std::int64_t UnitsToTicks(std::int64_t units) { return units * kMovieTicksPerUnit; }
inline constexpr std::int64_t TicksToUnits(std::int64_t ticks) {
  return ticks >= 0 ? ticks / kMovieTicksPerUnit : -((-ticks) / kMovieTicksPerUnit);
}
inline constexpr std::int64_t SoundFramesToTicks(std::int64_t frames) {
  return frames * kMovieTicksPerSecond / kMovieSoundRate;
}
inline constexpr std::int64_t TicksToSoundFrames(std::int64_t ticks) {
  return ticks * kMovieSoundRate / kMovieTicksPerSecond;
}

}  // namespace plat
