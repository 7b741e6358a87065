/*
 * Creates sound devices that share one mix and gives each a number, which its buffers carry.
 * DirectSoundCreate reuses the current mix or opens a new one; a device then needs a cooperative
 * level before it makes buffers. Devices and buffers share ownership of the mixer, while the
 * global pointer only observes it.
 */
#include "platform/sound/DirectSound.h"

#include "platform/sound/AudioBackend.h"
#include "platform/sound/SoundMixer.h"

#include <mutex>

namespace plat {

namespace {

constexpr DWORD DSSCL_WRITEPRIMARY = 0x00000004;

bool IsBufferFormat(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
         f.nSamplesPerSec >= DSBFREQUENCY_MIN && f.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

// The process's mix, kept while a device or a buffer uses it.
std::mutex g_mixMutex;
// Weak, so this global does not keep the output open after its last user is gone.
std::weak_ptr<SoundMixer> g_mix;

}  // namespace

DirectSound::DirectSound(std::shared_ptr<SoundMixer> mixer)
    : m_pMixer(std::move(mixer)), m_nDevice(m_pMixer->AddDevice()) {}

DirectSound::~DirectSound() {
  // Held so that removing this device cannot overlap DirectSoundCreate adding one to the same mix.
  std::lock_guard lock(g_mixMutex);
  m_pMixer->RemoveDevice(m_nDevice);
}

HRESULT DirectSound::SetCooperativeLevel(HWND window, DWORD level) {
  if (window == nullptr || level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  m_dwLevel = level;
  // The shared level is only raised here: after one device asked for 2, another asking for 1
  // leaves it at 2.
  if (level > m_pMixer->CooperativeLevel()) m_pMixer->SetCooperativeLevel(level);
  return DS_OK;
}

HRESULT DirectSound::CreateSoundBuffer(const DSBUFFERDESC* desc, std::unique_ptr<DirectSoundBuffer>* buffer) {
  if (desc == nullptr || buffer == nullptr || desc->dwSize != sizeof(DSBUFFERDESC)) return DSERR_INVALIDPARAM;
  buffer->reset();
  // The level stays 0 until SetCooperativeLevel succeeds.
  if (m_dwLevel == 0) return DSERR_UNINITIALIZED;
  if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
    // The primary buffer takes its format from the mixer, so the description may give neither size
    // nor format.
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat != nullptr) return DSERR_INVALIDPARAM;
  } else {
    if (desc->lpwfxFormat == nullptr) return DSERR_INVALIDPARAM;
    if (!IsBufferFormat(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
    // At least one whole frame must fit, because the buffer rounds its size down to whole frames.
    if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX ||
        desc->dwBufferBytes < desc->lpwfxFormat->nBlockAlign) {
      return DSERR_INVALIDPARAM;
    }
  }
  if (!m_pMixer->IsOpen()) return DSERR_BUFFERLOST;
  *buffer = std::make_unique<DirectSoundBuffer>(m_pMixer, *desc, m_nDevice);
  return DS_OK;
}

HRESULT DirectSoundCreate(std::unique_ptr<DirectSound>* device) {
  if (device == nullptr) return DSERR_INVALIDPARAM;
  device->reset();
  std::lock_guard lock(g_mixMutex);
  const auto backend = CurrentAudioBackend();
  // A closed mix, or one on a replaced backend, is not reused; its existing devices keep it.
  if (auto shared = g_mix.lock(); shared && shared->IsOpen() && shared->Backend() == backend) {
    *device = std::make_unique<DirectSound>(std::move(shared));
    return DS_OK;
  }
  auto mixer = std::make_shared<SoundMixer>(backend);
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = 44100;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 176400;
  const HRESULT hr = mixer->Open(format);
  if (FAILED(hr)) return hr;
  // Published only once open, so a failed open leaves the previous pointer alone.
  g_mix = mixer;
  *device = std::make_unique<DirectSound>(std::move(mixer));
  return DS_OK;
}

HRESULT DirectSoundEnumerateW(const DSEnumCallback& callback) {
  if (!callback) return DSERR_INVALIDPARAM;
  const auto devices = CurrentAudioBackend()->Devices();
  if (devices.empty()) return DS_OK;
  if (!callback(L"Primary Sound Driver", L"")) return DS_OK;
  for (const auto& name : devices) {
    if (!callback(name, name)) break;
  }
  return DS_OK;
}

}  // namespace plat
