/*
 * Holds a secondary buffer's PCM bytes and adds them, resampled and scaled, to the mixer's float
 * mix. The constructor attaches such a buffer to the mixer, whose calls to MixInto then advance
 * the play cursor until playback stops or the buffer is lost. Callers write through Lock and
 * Unlock, which work on a staging copy, and one mutex guards data, cursor and state against the
 * mixer. A primary buffer has no data and is never attached; it serves to read and set the output
 * format.
 */
#include "platform/sound/DirectSoundBuffer.h"

#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// Amplitude factor of an attenuation in hundredths of a decibel.
double Gain(LONG hundredthsOfDb) {
  // The minimum is made true silence, where the formula would still give 0.00001. Otherwise 2000
  // is 100 steps per decibel times 20 for amplitude: -600 gives about 0.5.
  if (hundredthsOfDb <= DSBVOLUME_MIN) return 0.0;
  return std::pow(10.0, static_cast<double>(hundredthsOfDb) / 2000.0);
}

// Data the mixer sees ahead of the play cursor: what may no longer be written.
constexpr DWORD kWriteLeadMs = 10;

}  // namespace

DirectSoundBuffer::DirectSoundBuffer(std::shared_ptr<SoundMixer> mixer, const DSBUFFERDESC& desc, int device)
    : m_pMixer(std::move(mixer)),
      m_bPrimary((desc.dwFlags & DSBCAPS_PRIMARYBUFFER) != 0),
      m_dwFlags(desc.dwFlags),
      m_nDevice(device) {
  if (m_bPrimary) {
    m_format = m_pMixer->OutputFormat();
    return;
  }
  m_format = *desc.lpwfxFormat;
  // Only the basic structure is copied, so no extra format bytes follow it.
  m_format.cbSize = 0;
  // Rounds down to whole frames: 1001 bytes of 16-bit stereo become 1000.
  m_dwSize = desc.dwBufferBytes - desc.dwBufferBytes % m_format.nBlockAlign;
  // 8-bit samples are unsigned, with silence at 0x80.
  m_data.assign(m_dwSize, m_format.wBitsPerSample == 8 ? 0x80 : 0);
  // Comes last because the mixer may call MixInto as soon as the buffer is attached.
  m_pMixer->Attach(this);
}

DirectSoundBuffer::~DirectSoundBuffer() {
  if (!m_bPrimary) m_pMixer->Detach(this);
}

HRESULT DirectSoundBuffer::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                                DWORD flags) {
  if (part1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDPARAM;
  if (m_bPrimary) return DSERR_PRIOLEVELNEEDED;
  std::lock_guard lock(m_mutex);
  if (m_bLost) return DSERR_BUFFERLOST;
  if (m_bLocked) return DSERR_INVALIDCALL;
  // Only the length is replaced; a nonzero offset still splits the region in two.
  if (flags & DSBLOCK_ENTIREBUFFER) bytes = m_dwSize;
  if (flags & DSBLOCK_FROMWRITECURSOR) {
    DWORD play = 0;
    CursorsLocked(&play, &offset);
  }
  if (offset >= m_dwSize || bytes == 0 || bytes > m_dwSize) return DSERR_INVALIDPARAM;
  // A region running past the end continues at the start: 300 bytes at offset 800 of 1000 give
  // parts of 200 and 100.
  const DWORD first = std::min(bytes, m_dwSize - offset);
  const DWORD second = bytes - first;
  if (second != 0 && (part2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;
  m_staging.resize(bytes);
  // Staging starts with the present contents, so bytes the caller leaves alone are written back
  // unchanged.
  std::memcpy(m_staging.data(), m_data.data() + offset, first);
  std::memcpy(m_staging.data() + first, m_data.data(), second);
  m_bLocked = true;
  m_dwLockOffset = offset;
  m_dwLock1 = first;
  *part1 = m_staging.data();
  *bytes1 = first;
  if (part2 != nullptr) *part2 = second != 0 ? m_staging.data() + first : nullptr;
  if (bytes2 != nullptr) *bytes2 = second;
  return DS_OK;
}

HRESULT DirectSoundBuffer::Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) {
  std::lock_guard lock(m_mutex);
  // The pointer must be the one Lock gave out. A rejected call leaves the region locked, so the
  // caller can try again.
  if (!m_bLocked || part1 != m_staging.data()) return DSERR_INVALIDPARAM;
  const DWORD second = static_cast<DWORD>(m_staging.size()) - m_dwLock1;
  // The counts may be smaller than the locked parts; only that many bytes are copied back.
  if (bytes1 > m_dwLock1 || bytes2 > second || (bytes2 != 0 && part2 != m_staging.data() + m_dwLock1)) {
    return DSERR_INVALIDPARAM;
  }
  m_bLocked = false;
  // Lost since Lock: the lock is released and the written data dropped.
  if (m_bLost) return DS_OK;
  std::memcpy(m_data.data() + m_dwLockOffset, m_staging.data(), bytes1);
  std::memcpy(m_data.data(), m_staging.data() + m_dwLock1, bytes2);
  return DS_OK;
}

HRESULT DirectSoundBuffer::Play(DWORD reserved, DWORD priority, DWORD flags) {
  if (reserved != 0 || priority != 0) return DSERR_INVALIDPARAM;
  if (m_pMixer->CooperativeLevel() == 0) return DSERR_PRIOLEVELNEEDED;
  if (m_bPrimary) return DS_OK;
  std::lock_guard lock(m_mutex);
  if (m_bLost) return DSERR_BUFFERLOST;
  // The cursor is not moved, so playing resumes where Stop left it, and a call during playback
  // changes only the looping.
  m_bPlaying = true;
  m_bLooping = (flags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT DirectSoundBuffer::Stop() {
  std::lock_guard lock(m_mutex);
  m_bPlaying = false;
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetCurrentPosition(DWORD* play, DWORD* write) const {
  std::lock_guard lock(m_mutex);
  DWORD playByte = 0;
  DWORD writeByte = 0;
  CursorsLocked(&playByte, &writeByte);
  if (play) *play = playByte;
  if (write) *write = writeByte;
  return DS_OK;
}

// The caller must hold m_mutex, which is not recursive.
void DirectSoundBuffer::CursorsLocked(DWORD* play, DWORD* write) const {
  *play = 0;
  *write = 0;
  if (m_bPrimary || m_dwSize == 0) return;
  *play = static_cast<DWORD>(m_dPosition) * m_format.nBlockAlign;
  DWORD lead = 0;
  if (m_bPlaying) {
    // The division comes before the frame size, keeping the lead on a frame boundary: 22050 Hz
    // 16-bit mono gives 220 frames, 440 bytes.
    lead = m_format.nSamplesPerSec * kWriteLeadMs / 1000 * m_format.nBlockAlign;
    // In a short buffer the lead stops one frame below the full size, since a full turn would put
    // the write cursor back on the play cursor.
    lead = std::min(lead, m_dwSize - m_format.nBlockAlign);
  }
  *write = (*play + lead) % m_dwSize;
}

HRESULT DirectSoundBuffer::SetCurrentPosition(DWORD position) {
  if (m_bPrimary) return DSERR_INVALIDCALL;
  std::lock_guard lock(m_mutex);
  if (position >= m_dwSize) return DSERR_INVALIDPARAM;
  // Rounds down to a frame and drops any resampling fraction: byte 7 with 4-byte frames is frame
  // 1.
  m_dPosition = static_cast<double>(position / m_format.nBlockAlign);
  return DS_OK;
}

HRESULT DirectSoundBuffer::GetStatus(DWORD* status) const {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard lock(m_mutex);
  *status = 0;
  if (m_bPlaying) *status |= DSBSTATUS_PLAYING | (m_bLooping ? DSBSTATUS_LOOPING : 0);
  if (m_bLost) *status |= DSBSTATUS_BUFFERLOST;
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetVolume(LONG volume) {
  if (!(m_dwFlags & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard lock(m_mutex);
  m_lVolume = volume;
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetPan(LONG pan) {
  if (!(m_dwFlags & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard lock(m_mutex);
  m_lPan = pan;
  return DS_OK;
}

HRESULT DirectSoundBuffer::SetFormat(const WAVEFORMATEX* format) {
  if (!m_bPrimary) return DSERR_INVALIDCALL;
  if (format == nullptr) return DSERR_INVALIDPARAM;
  if (m_pMixer->CooperativeLevel() < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  const HRESULT hr = m_pMixer->SetOutputFormat(*format);
  if (SUCCEEDED(hr)) {
    std::lock_guard lock(m_mutex);
    // Read back from the mixer rather than copied from the argument, so GetFormat reports what the
    // mixer holds.
    m_format = m_pMixer->OutputFormat();
  }
  return hr;
}

HRESULT DirectSoundBuffer::GetFormat(WAVEFORMATEX* format) const {
  if (format == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard lock(m_mutex);
  *format = m_format;
  return DS_OK;
}

HRESULT DirectSoundBuffer::Restore() {
  // Asked before m_mutex is taken: the mixer calls MixInto under its own mutex, so nesting the two
  // the other way round could deadlock.
  if (!m_pMixer->IsOpen()) return DSERR_BUFFERLOST;
  std::lock_guard lock(m_mutex);
  // A lost buffer comes back silent and stopped, so the caller must refill it and call Play again.
  // One that was not lost keeps its data.
  if (m_bLost) std::fill(m_data.begin(), m_data.end(), m_format.wBitsPerSample == 8 ? 0x80 : 0);
  m_bLost = false;
  return DS_OK;
}

void DirectSoundBuffer::MarkLost() {
  std::lock_guard lock(m_mutex);
  m_bLost = true;
  m_bPlaying = false;
}

double DirectSoundBuffer::SampleAt(std::size_t frame, int channel) const {
  const std::size_t offset = frame * m_format.nBlockAlign;
  if (m_format.wBitsPerSample == 8) {
    // Brings 8-bit samples to the 16-bit scale: 0 gives -32768, 0x80 gives 0 and 0xFF gives 32512.
    return (static_cast<double>(m_data[offset + channel]) - 128.0) * 256.0;
  }
  std::int16_t v = 0;
  std::memcpy(&v, m_data.data() + offset + 2 * channel, 2);
  return v;
}

void DirectSoundBuffer::MixInto(float* mix, std::size_t frames, const WAVEFORMATEX& output) {
  std::lock_guard lock(m_mutex);
  if (!m_bPlaying || m_bLost || m_dwSize == 0) return;
  const std::size_t frameCount = m_dwSize / m_format.nBlockAlign;
  // Source frames per output frame: 22050 Hz into 44100 Hz advances the cursor by 0.5.
  const double step = static_cast<double>(m_format.nSamplesPerSec) / output.nSamplesPerSec;
  const double gain = Gain(m_lVolume);
  // Pan only attenuates the far side: +1000 scales left by about 0.32 and leaves right at the
  // volume's gain.
  const double left = gain * Gain(m_lPan > 0 ? -m_lPan : 0);
  const double right = gain * Gain(m_lPan < 0 ? m_lPan : 0);
  const bool stereo = m_format.nChannels == 2;
  for (std::size_t i = 0; i < frames; ++i) {
    // Linear interpolation between the frame at the cursor and the next one.
    const std::size_t frame = static_cast<std::size_t>(m_dPosition);
    const double fraction = m_dPosition - static_cast<double>(frame);
    std::size_t next = frame + 1;
    // At the end a looping buffer blends into its first frame, while a single pass holds its last
    // one.
    if (next >= frameCount) next = m_bLooping ? 0 : frame;
    const double l0 = SampleAt(frame, 0);
    const double l1 = SampleAt(next, 0);
    const double r0 = stereo ? SampleAt(frame, 1) : l0;
    const double r1 = stereo ? SampleAt(next, 1) : l1;
    // At position 2.25, samples 1000 and 2000 give 1250 before the gain.
    const double l = (l0 + (l1 - l0) * fraction) * left;
    const double r = (r0 + (r1 - r0) * fraction) * right;
    if (output.nChannels == 2) {
      // Added, not assigned, so that buffers sum up; the result is not clipped here and may exceed
      // the 16-bit range.
      mix[2 * i] += static_cast<float>(l);
      mix[2 * i + 1] += static_cast<float>(r);
    } else {
      mix[i] += static_cast<float>((l + r) / 2.0);
    }
    m_dPosition += step;
    if (m_dPosition >= static_cast<double>(frameCount)) {
      // A finished single pass rewinds, so the next Play starts from the beginning, and leaves the
      // remaining output frames as they were.
      if (!m_bLooping) {
        m_bPlaying = false;
        m_dPosition = 0.0;
        return;
      }
      m_dPosition -= static_cast<double>(frameCount);
    }
  }
}

}  // namespace plat
