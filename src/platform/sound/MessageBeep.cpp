/*
 * Synthesises a short sine tone and plays it through a sound device that is set from outside. The
 * device pointer and the playing buffer sit in one shared state behind a mutex, so a beep and a
 * change of device cannot overlap. Each beep stops and frees the previous buffer, fills a new one
 * and keeps it once Play has succeeded.
 */
#include "platform/sound/MessageBeep.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "platform/sound/DirectSound.h"
#include "platform/sound/DirectSoundBuffer.h"

namespace plat {

namespace {

constexpr DWORD kRate = 22050;
constexpr double kAmplitude = 8000.0;

struct BeepState {
  std::mutex lock;
  DirectSound* device = nullptr;
  // The tone playing now; a new beep replaces it.
  std::unique_ptr<DirectSoundBuffer> buffer;
};

BeepState& State() {
  static BeepState state;
  return state;
}

std::atomic<int> g_nCalls{0};

// Mono 16-bit samples of the tone, faded in and out over 5 ms so it does not click.
std::vector<std::int16_t> ToneSamples() {
  // Integer division rounds down: 22050 * 150 / 1000 gives 3307 samples, and the fade below gets
  // 110.
  const DWORD count = kRate * kMessageBeepMs / 1000;
  const DWORD fade = kRate * 5 / 1000;
  std::vector<std::int16_t> samples(count);
  for (DWORD i = 0; i < count; ++i) {
    double gain = 1.0;
    if (i < fade) gain = static_cast<double>(i) / fade;
    // At the last sample count - i is 1, so the gain there is 1/110.
    if (count - i < fade) gain = static_cast<double>(count - i) / fade;
    const double phase = 2.0 * std::numbers::pi * kMessageBeepHz * i / kRate;
    samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * gain * std::sin(phase)));
  }
  return samples;
}

}  // namespace

BOOL MessageBeep(UINT) {
  // Counted before the device check, so a call that returns FALSE counts too.
  ++g_nCalls;
  BeepState& state = State();
  const std::lock_guard guard(state.lock);
  if (!state.device) return FALSE;
  if (state.buffer) state.buffer->Stop();
  state.buffer.reset();
  const std::vector<std::int16_t> samples = ToneSamples();
  const DWORD bytes = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kRate * 2;
  DSBUFFERDESC desc;
  desc.dwSize = sizeof desc;
  desc.dwBufferBytes = bytes;
  desc.lpwfxFormat = &format;
  // Held locally until Play succeeds, so each early return frees the new buffer and leaves no tone
  // stored.
  std::unique_ptr<DirectSoundBuffer> buffer;
  if (state.device->CreateSoundBuffer(&desc, &buffer) != DS_OK || !buffer) return FALSE;
  void* part1 = nullptr;
  void* part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  if (buffer->Lock(0, bytes, &part1, &bytes1, &part2, &bytes2, DSBLOCK_ENTIREBUFFER) != DS_OK) return FALSE;
  std::memcpy(part1, samples.data(), bytes1);
  buffer->Unlock(part1, bytes1, part2, bytes2);
  if (buffer->Play(0, 0, 0) != DS_OK) return FALSE;
  state.buffer = std::move(buffer);
  return TRUE;
}

void SetMessageBeepDevice(DirectSound* device) {
  BeepState& state = State();
  const std::lock_guard guard(state.lock);
  // The old tone is stopped and freed before the pointer changes, because its buffer was created
  // by the outgoing device.
  if (state.buffer) state.buffer->Stop();
  state.buffer.reset();
  state.device = device;
}

int MessageBeepCalls() { return g_nCalls.load(); }

}  // namespace plat
