// One sound buffer of a sound device: the primary buffer (the device's output format) or a
// secondary buffer holding PCM data that the mixer plays from its play cursor, once or looping.
//
// Lock hands out a staging copy of the locked regions and Unlock copies it into the buffer,
// so a caller writes without racing the mixer's thread. All operations are thread-safe.
#pragma once

#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat {

class SoundMixer;

class DirectSoundBuffer {
 public:
  // A secondary buffer of the given (validated) description, or the primary buffer, of the
  // mixer's device with that number.
  DirectSoundBuffer(std::shared_ptr<SoundMixer> mixer, const DSBUFFERDESC& desc, int device = 0);
  ~DirectSoundBuffer();
  DirectSoundBuffer(const DirectSoundBuffer&) = delete;
  DirectSoundBuffer& operator=(const DirectSoundBuffer&) = delete;

  HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2, DWORD flags);
  HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
  HRESULT Stop();
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) const;
  HRESULT SetCurrentPosition(DWORD position);
  HRESULT GetStatus(DWORD* status) const;
  HRESULT SetVolume(LONG volume);
  HRESULT SetPan(LONG pan);
  HRESULT SetFormat(const WAVEFORMATEX* format);
  HRESULT GetFormat(WAVEFORMATEX* format) const;
  HRESULT Restore();

  DWORD Size() const { return m_dwSize; }
  int Device() const { return m_nDevice; }

  // Called by the mixer, under its mutex.
  void MixInto(float* mix, std::size_t frames, const WAVEFORMATEX& output);
  void MarkLost();

 private:
  double SampleAt(std::size_t frame, int channel) const;
  void CursorsLocked(DWORD* play, DWORD* write) const;

  std::shared_ptr<SoundMixer> m_pMixer;
  const bool m_bPrimary;
  const DWORD m_dwFlags;
  const int m_nDevice;
  WAVEFORMATEX m_format{};
  DWORD m_dwSize = 0;

  mutable std::mutex m_mutex;
  std::vector<std::uint8_t> m_data;
  double m_dPosition = 0.0;  // play cursor in frames, with the resampling fraction
  bool m_bPlaying = false;
  bool m_bLooping = false;
  bool m_bLost = false;
  LONG m_lVolume = 0;
  LONG m_lPan = 0;

  // The region handed out by Lock, written back by Unlock.
  std::vector<std::uint8_t> m_staging;
  bool m_bLocked = false;
  DWORD m_dwLockOffset = 0;
  DWORD m_dwLock1 = 0;
};

}  // namespace plat
