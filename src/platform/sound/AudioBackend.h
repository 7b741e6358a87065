// Where the sound device sends its mix: real audio output through SDL, or a test device.
// One backend is current for the process; devices opened later use it.
#pragma once

#include "platform/sound/AudioInput.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/SoundTypes.h"
#include "platform/sound/WaveTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class SoundMixer;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Opens an output in the given format (16-bit PCM) that pulls from the mixer.
  // Fails with DSERR_NODRIVER when there is no audio device at all, DSERR_ALLOCATED when
  // the device exists but cannot be opened (held by another program).
  virtual HRESULT Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) = 0;

  // The names of the output devices; empty when there is no audio device.
  virtual std::vector<std::wstring> Devices() = 0;

  // The names of the input devices; empty when there is none or audio cannot start.
  virtual std::vector<std::wstring> InputDevices() { return {}; }
  // Opens the default input in the given PCM format (the backend converts from what the
  // hardware records). MMSYSERR_NODRIVER when audio cannot start or no input is listed,
  // MMSYSERR_ALLOCATED when inputs are listed but none opens.
  virtual MMRESULT OpenInput(const WAVEFORMATEX& format, std::unique_ptr<AudioInput>* input) {
    (void)format;
    (void)input;
    return MMSYSERR_NODRIVER;
  }
};

// The backend that new devices use. By default the SDL backend.
std::shared_ptr<AudioBackend> CurrentAudioBackend();
void SetAudioBackend(std::shared_ptr<AudioBackend> backend);

}  // namespace plat
