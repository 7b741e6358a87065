// Real audio output through SDL2. The driver is SDL's choice or SDL_AUDIODRIVER's
// ("disk" writes what is played to SDL_DISKAUDIOFILE as raw native 16-bit samples), and real
// audio input through SDL2 capture ("disk" reads SDL_DISKAUDIOFILEIN, raw samples in the format
// the input was opened with, and records silence past its end).
#pragma once

#include "platform/sound/AudioBackend.h"

namespace plat {

class SdlAudioBackend : public AudioBackend {
 public:
  HRESULT Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) override;
  std::vector<std::wstring> Devices() override;
  std::vector<std::wstring> InputDevices() override;
  MMRESULT OpenInput(const WAVEFORMATEX& format, std::unique_ptr<AudioInput>* input) override;
};

}  // namespace plat
