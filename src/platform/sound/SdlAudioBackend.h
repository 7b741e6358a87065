// Real audio output through SDL2. The driver is SDL's choice or SDL_AUDIODRIVER's
// ("disk" writes what is played to SDL_DISKAUDIOFILE as raw native 16-bit samples).
#pragma once

#include "platform/sound/AudioBackend.h"

namespace plat {

class SdlAudioBackend : public AudioBackend {
 public:
  HRESULT Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) override;
  HRESULT OpenStream(const WAVEFORMATEX& format, Stream stream, std::unique_ptr<AudioOutput>* output) override;
  std::vector<std::wstring> Devices() override;
};

}  // namespace plat
