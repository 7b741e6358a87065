/*
 * Plays sound through a looping DirectSound buffer and keeps two running totals, frames played and
 * frames written, from which the room for more is worked out. Create must succeed first, since the
 * other methods use the buffer without checking it. Played turns the cursor's place in the ring
 * into a growing count, Room compares that with the written total, and Write finds its place in
 * the ring from the written total alone.
 */
#include "platform/movie/MovieSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/movie/MovieTime.h"
#include "platform/sound/DirectSound.h"
#include "platform/sound/DirectSoundBuffer.h"

namespace plat {

namespace {

constexpr DWORD kFrameBytes = 4;
constexpr DWORD kBufferFrames = kMovieSoundRate;

}  // namespace

LONG MovieVolumeToAttenuation(int volume) {
  if (volume <= 0) return DSBVOLUME_MIN;
  if (volume >= 256) return 0;
  // Half volume, 128, gives 2000 * log10(0.5), which rounds to -602, or about 6 dB down.
  const double db100 = 2000.0 * std::log10(static_cast<double>(volume) / 256.0);
  return std::max<LONG>(DSBVOLUME_MIN, static_cast<LONG>(std::lround(db100)));
}

MovieSound::~MovieSound() {
  if (m_pBuffer) m_pBuffer->Stop();
  m_pBuffer.reset();
  m_pDevice.reset();
}

std::unique_ptr<MovieSound> MovieSound::Create(HWND window, int volume) {
  std::unique_ptr<MovieSound> sound(new MovieSound());
  if (window == nullptr || FAILED(DirectSoundCreate(&sound->m_pDevice))) return nullptr;
  if (FAILED(sound->m_pDevice->SetCooperativeLevel(window, DSSCL_NORMAL))) return nullptr;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = kMovieSoundRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kFrameBytes;
  format.nAvgBytesPerSec = kMovieSoundRate * kFrameBytes;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = kBufferFrames * kFrameBytes;
  desc.lpwfxFormat = &format;
  if (FAILED(sound->m_pDevice->CreateSoundBuffer(&desc, &sound->m_pBuffer))) return nullptr;
  sound->m_dwSize = sound->m_pBuffer->Size();
  sound->SetVolume(volume);
  return sound;
}

std::int64_t MovieSound::Played() {
  DWORD play = 0;
  DWORD write = 0;
  if (SUCCEEDED(m_pBuffer->GetCurrentPosition(&play, &write))) {
    // Adding the size first keeps the unsigned subtraction from wrapping: in a ring of 176400
    // bytes, going from 176000 to 400 gives 800 bytes, or 200 frames. A whole lap between two
    // calls would count as nothing.
    const DWORD advance = (play + m_dwSize - m_dwLastPlay) % m_dwSize;
    m_dwLastPlay = play;
    m_llPlayed += advance / kFrameBytes;
  }
  return m_llPlayed;
}

std::int64_t MovieSound::Room() {
  return std::max<std::int64_t>(0, Played() + kLeadFrames - m_llWritten);
}

void MovieSound::Write(const std::int16_t* samples, std::int64_t frames) {
  while (frames > 0) {
    const DWORD offset = static_cast<DWORD>((m_llWritten * kFrameBytes) % m_dwSize);
    // Stops at the ring's end, so one pass fills one contiguous part and the next goes on at
    // offset 0.
    const DWORD bytes = static_cast<DWORD>(std::min<std::int64_t>(frames * kFrameBytes, m_dwSize - offset));
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    if (FAILED(m_pBuffer->Lock(offset, bytes, &part1, &bytes1, &part2, &bytes2, 0))) return;
    if (samples) {
      std::memcpy(part1, samples, bytes1);
    } else {
      std::memset(part1, 0, bytes1);
    }
    m_pBuffer->Unlock(part1, bytes1, part2, bytes2);
    const std::int64_t done = bytes1 / kFrameBytes;
    if (samples) samples += done * 2;
    frames -= done;
    m_llWritten += done;
  }
}

bool MovieSound::Start() { return SUCCEEDED(m_pBuffer->Play(0, 0, DSBPLAY_LOOPING)); }

void MovieSound::SetVolume(int volume) { m_pBuffer->SetVolume(MovieVolumeToAttenuation(volume)); }

}  // namespace plat
