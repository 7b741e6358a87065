// SdlAudioBackend: the input side, over SDL2 capture.
#include "platform/core/Text.h"
#include "platform/sound/SdlAudioBackend.h"

#include <SDL.h>

namespace plat {

namespace {

// A capture device whose samples go to a sink on SDL's audio thread. Its destructor releases one
// subsystem reference unconditionally, so create it only after SDL_InitSubSystem has succeeded.
class SdlAudioInput : public AudioInput {
 public:
  SdlAudioInput() = default;
  ~SdlAudioInput() override {
    if (m_device != 0) SDL_CloseAudioDevice(m_device);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioInput(const SdlAudioInput&) = delete;
  SdlAudioInput& operator=(const SdlAudioInput&) = delete;

  bool Open(const WAVEFORMATEX& format) {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.nSamplesPerSec);
    // Eight bits select unsigned samples; any other depth is opened as 16-bit little-endian, the
    // byte order of PCM wave data.
    want.format = format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.nChannels);
    want.samples = 512;
    want.callback = &SdlAudioInput::OnAudio;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The device opens paused, so no callback runs until Start.
    m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    return m_device != 0;
  }

  void Start(Samples samples, Lost lost) override {
    // Pausing first waits out a running callback, so the sinks are replaced while none is using
    // them.
    Stop();
    m_samples = std::move(samples);
    m_lost = std::move(lost);
    SDL_PauseAudioDevice(m_device, 0);
  }

  // Pausing takes the device's lock, which a running callback holds.
  void Stop() override {
    SDL_PauseAudioDevice(m_device, 1);
    m_samples = nullptr;
    m_lost = nullptr;
  }

 private:
  static void SDLCALL OnAudio(void* self, Uint8* stream, int length) {
    auto* input = static_cast<SdlAudioInput*>(self);
    // The buffer belongs to SDL and is valid only during this call, so a sink that needs the bytes
    // later must copy them.
    if (input->m_samples && length > 0) input->m_samples(stream, static_cast<std::size_t>(length));
  }

  SDL_AudioDeviceID m_device = 0;
  Samples m_samples;
  Lost m_lost;
};

}  // namespace

std::vector<std::wstring> SdlAudioBackend::InputDevices() {
  std::vector<std::wstring> names;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    names.push_back(FromUtf8(name ? name : ""));
  }
  // Drivers such as "disk" cannot list devices but open a default one.
  if (count < 0) names.push_back(FromUtf8(SDL_GetCurrentAudioDriver()));
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return names;
}

MMRESULT SdlAudioBackend::OpenInput(const WAVEFORMATEX& format, std::unique_ptr<AudioInput>* input) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return MMSYSERR_NODRIVER;
  auto opened = std::make_unique<SdlAudioInput>();  // owns the subsystem reference from here
  // A count of -1 is treated as a device in use, and only zero as a missing driver. The count is
  // read while opened still holds the subsystem; its destructor then releases it.
  if (!opened->Open(format)) return SDL_GetNumAudioDevices(1) != 0 ? MMSYSERR_ALLOCATED : MMSYSERR_NODRIVER;
  *input = std::move(opened);
  return MMSYSERR_NOERROR;
}

}  // namespace plat
