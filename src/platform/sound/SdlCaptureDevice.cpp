/*
 * Records from the default input through SDL2 and passes each block to a sink on SDL's audio
 * thread. Start begins by calling Stop, so a restart drops the earlier device and sink. Stop
 * undoes whatever part of Start was reached, which lets the failure path and the destructor share
 * it.
 */
#include "platform/sound/SdlCaptureDevice.h"

namespace plat {

SdlCaptureDevice::~SdlCaptureDevice() { Stop(); }

bool SdlCaptureDevice::Start(const WAVEFORMATEX& format, Sink sink) {
  Stop();
  if (format.wFormatTag != 1 || (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) || format.nChannels == 0)
    return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Set before the device is opened, so that Stop releases the subsystem if opening fails.
  m_bSubsystem = true;
  m_sink = std::move(sink);
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.nSamplesPerSec);
  want.format = format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(format.nChannels);
  want.samples = 1024;
  want.callback = &SdlCaptureDevice::OnAudio;
  want.userdata = this;
  SDL_AudioSpec have{};
  m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (m_device == 0) {
    Stop();
    return false;
  }
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void SdlCaptureDevice::Stop() {
  if (m_device != 0) {
    // Closing waits for a running callback.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
  }
  if (m_bSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_bSubsystem = false;
  }
  // Cleared after the device is closed, when no callback can still be calling it.
  m_sink = nullptr;
}

void SDLCALL SdlCaptureDevice::OnAudio(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlCaptureDevice*>(self);
  if (device->m_sink && length > 0) device->m_sink(stream, static_cast<std::size_t>(length));
}

}  // namespace plat
