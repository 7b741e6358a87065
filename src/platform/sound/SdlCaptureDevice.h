// The sound card's default input through SDL2 capture (SDL converts to the format asked for).
// SDL's file-reading driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILEIN) stands in for a
// microphone in smoke tests.
#pragma once

#include <SDL.h>

#include "platform/sound/CaptureDevice.h"

namespace plat {

class SdlCaptureDevice : public CaptureDevice {
 public:
  SdlCaptureDevice() = default;
  ~SdlCaptureDevice() override;
  SdlCaptureDevice(const SdlCaptureDevice&) = delete;
  SdlCaptureDevice& operator=(const SdlCaptureDevice&) = delete;

  bool Start(const WAVEFORMATEX& format, Sink sink) override;
  void Stop() override;

 private:
  static void SDLCALL OnAudio(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID m_device = 0;
  bool m_bSubsystem = false;
  Sink m_sink;
};

}  // namespace plat
