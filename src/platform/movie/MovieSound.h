// The sound output of one playing movie: a device of its own on the process's mix and a looping
// buffer of one second that the movie's worker keeps filled a little ahead of the play cursor.
// Its play position, counted across the buffer's wraps, is the movie's clock.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/WinTypes.h"

namespace plat {

class DirectSound;
class DirectSoundBuffer;

class MovieSound {
 public:
  ~MovieSound();
  MovieSound(const MovieSound&) = delete;
  MovieSound& operator=(const MovieSound&) = delete;

  // A device and buffer on the mix, or null when there is no sound output.
  static std::unique_ptr<MovieSound> Create(HWND window, int volume);

  // Sound frames played since the start, updated from the play cursor (call at least twice a second).
  std::int64_t Played();
  // Frames written since the start.
  std::int64_t Written() const { return m_llWritten; }
  // Frames that may be written now to stay the lead ahead of the play cursor.
  std::int64_t Room();
  // Appends 16-bit stereo frames (null: silence).
  void Write(const std::int16_t* samples, std::int64_t frames);
  bool Start();
  void SetVolume(int volume);

  static constexpr std::int64_t kLeadFrames = 44100 / 4;

 private:
  MovieSound() = default;

  std::unique_ptr<DirectSound> m_pDevice;
  std::unique_ptr<DirectSoundBuffer> m_pBuffer;
  DWORD m_dwSize = 0;
  DWORD m_dwLastPlay = 0;
  std::int64_t m_llPlayed = 0;
  std::int64_t m_llWritten = 0;
};

// The attenuation of a movie volume (256 full, 0 or less silent) in hundredths of a decibel.
LONG MovieVolumeToAttenuation(int volume);

}  // namespace plat
