/*
 * Adds up the attached buffers into one 16-bit output stream. The backend's output calls Render,
 * while other threads open, close or reformat the output and attach buffers. One mutex guards the
 * format, the lists and the output pointer, but backend outputs are opened and destroyed outside
 * it. Devices are tracked by number, and removing the last one closes the output.
 */
#include "platform/sound/SoundMixer.h"

#include "platform/sound/DirectSoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace plat {

SoundMixer::SoundMixer(std::shared_ptr<AudioBackend> backend) : m_pBackend(std::move(backend)) {}

SoundMixer::~SoundMixer() { Close(); }

bool SoundMixer::IsOutputFormat(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 16 &&
         (format.nChannels == 1 || format.nChannels == 2) && format.nSamplesPerSec >= DSBFREQUENCY_MIN &&
         format.nSamplesPerSec <= DSBFREQUENCY_MAX;
}

HRESULT SoundMixer::Open(const WAVEFORMATEX& format) {
  if (!IsOutputFormat(format)) return DSERR_BADFORMAT;
  {
    std::lock_guard lock(m_mutex);
    // Stored before the backend opens, because the new output may call Render at once. The derived
    // fields are recomputed rather than taken from the caller: 22050 Hz stereo gives 4 bytes a
    // frame and 88200 a second.
    m_format = format;
    m_format.nBlockAlign = static_cast<WORD>(format.nChannels * 2);
    m_format.nAvgBytesPerSec = m_format.nBlockAlign * format.nSamplesPerSec;
    m_format.cbSize = 0;
  }
  std::unique_ptr<AudioOutput> output;
  const HRESULT hr = m_pBackend->Open(format, *this, &output);
  if (FAILED(hr)) return hr;
  std::lock_guard lock(m_mutex);
  m_pOutput = std::move(output);
  m_bOpen = true;
  return DS_OK;
}

HRESULT SoundMixer::SetOutputFormat(const WAVEFORMATEX& format) {
  if (!IsOutputFormat(format)) return DSERR_BADFORMAT;
  {
    std::lock_guard lock(m_mutex);
    if (!m_bOpen) return DSERR_UNINITIALIZED;
    // Rate and channels are enough to compare, since IsOutputFormat fixes the tag and the sample
    // size.
    if (m_format.nSamplesPerSec == format.nSamplesPerSec && m_format.nChannels == format.nChannels) return DS_OK;
  }
  std::unique_ptr<AudioOutput> old;
  {
    std::lock_guard lock(m_mutex);
    old = std::move(m_pOutput);
  }
  // The old output ends before Open changes the format, so no pull sees the format change midway.
  // Buffers are marked lost only if reopening fails.
  old.reset();
  const HRESULT hr = Open(format);
  if (FAILED(hr)) Close();
  return hr;
}

void SoundMixer::Close() {
  std::unique_ptr<AudioOutput> old;
  {
    std::lock_guard lock(m_mutex);
    old = std::move(m_pOutput);
    m_bOpen = false;
    for (DirectSoundBuffer* buffer : m_buffers) buffer->MarkLost();
  }
  // Destroyed after the mutex is released: closing waits for a running Render, which itself waits
  // for that mutex.
  old.reset();
}

void SoundMixer::LoseBuffers() {
  std::lock_guard lock(m_mutex);
  for (DirectSoundBuffer* buffer : m_buffers) buffer->MarkLost();
}

bool SoundMixer::IsOpen() const {
  std::lock_guard lock(m_mutex);
  return m_bOpen;
}

WAVEFORMATEX SoundMixer::OutputFormat() const {
  std::lock_guard lock(m_mutex);
  return m_format;
}

int SoundMixer::OutputChannels() const {
  std::lock_guard lock(m_mutex);
  return m_format.nChannels;
}

DWORD SoundMixer::CooperativeLevel() const {
  std::lock_guard lock(m_mutex);
  return m_dwLevel;
}

void SoundMixer::SetCooperativeLevel(DWORD level) {
  std::lock_guard lock(m_mutex);
  m_dwLevel = level;
}

void SoundMixer::Render(std::int16_t* out, std::size_t frames) {
  std::lock_guard lock(m_mutex);
  const std::size_t channels = m_format.nChannels;
  // Starts from zeros, so with no buffers attached the result is silence. The vector is a member
  // so that its storage is reused between pulls.
  m_mix.assign(frames * channels, 0.0f);
  for (DirectSoundBuffer* buffer : m_buffers) buffer->MixInto(m_mix.data(), frames, m_format);
  for (std::size_t i = 0; i < m_mix.size(); ++i) {
    // Sums can leave the 16-bit range and are limited before the cast: 30000 + 10000 becomes 32767
    // instead of wrapping.
    const float v = std::clamp(m_mix[i], -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lrint(v));
  }
}

void SoundMixer::Attach(DirectSoundBuffer* buffer) {
  std::lock_guard lock(m_mutex);
  m_buffers.push_back(buffer);
}

// The mixer does not own buffers, so one must be detached before it is destroyed. Once this
// returns, no Render is still using it.
void SoundMixer::Detach(DirectSoundBuffer* buffer) {
  std::lock_guard lock(m_mutex);
  std::erase(m_buffers, buffer);
}

int SoundMixer::AddDevice() {
  std::lock_guard lock(m_mutex);
  m_devices.push_back(m_nNextDevice);
  // Numbers are not reused, so buffers left from a removed device cannot match a later one.
  return m_nNextDevice++;
}

void SoundMixer::RemoveDevice(int device) {
  bool last = false;
  {
    std::lock_guard lock(m_mutex);
    std::erase(m_devices, device);
    for (DirectSoundBuffer* buffer : m_buffers) {
      if (buffer->Device() == device) buffer->MarkLost();
    }
    last = m_devices.empty();
  }
  // Called after the lock is released because Close takes the same non-recursive mutex.
  if (last) Close();
}

int SoundMixer::DeviceCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_devices.size());
}

}  // namespace plat
