// A test audio device with a clock of its own: nothing plays until the test advances the
// clock, and then every open output pulls exactly that much time from its mixer. Opening
// can be made to fail, the device list set, the buffers lost, and the output kept.
// Its inputs record on the same clock: each Advance hands every started input that much time
// of the bytes fed to the backend (taken as they are, in the format the input was opened with),
// then silence; inputs too can be made to fail opening, and be lost.
#pragma once

#include "platform/sound/AudioBackend.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace plat {

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(std::vector<std::wstring> devices = {L"Null Output"});

  HRESULT Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) override;
  std::vector<std::wstring> Devices() override;
  std::vector<std::wstring> InputDevices() override;
  MMRESULT OpenInput(const WAVEFORMATEX& format, std::unique_ptr<AudioInput>* input) override;

  // The next opens answer these results, in order (a success opens as usual).
  void QueueOpenResults(std::deque<HRESULT> results);
  void SetDevices(std::vector<std::wstring> devices);

  // Runs every open output for the given time.
  void Advance(DWORD milliseconds);
  // Every buffer of every open output is lost, as when another program takes the device.
  void LoseBuffers();

  // Output kept: what the open outputs produced since capture was switched on.
  void SetCapture(bool capture);
  std::vector<std::int16_t> CapturedSamples() const;

  int OpenCount() const;
  int OpenOutputs() const;

  // Inputs: the device list (one "Null Input" at first), the results of the next opens.
  void SetInputDevices(std::vector<std::wstring> devices);
  void QueueInputOpenResults(std::deque<MMRESULT> results);
  // Bytes the started inputs record next; the data chunk of a PCM WAV file (false when the
  // file is no such file).
  void FeedInput(const void* data, std::size_t bytes);
  bool FeedInputWav(const std::string& hostPath);
  std::size_t InputBytesLeft() const;
  // Every started input is lost: it reports the loss once and records nothing more.
  void LoseInputs();
  int OpenInputs() const;
  // The format of the last input opened (zero before any).
  WAVEFORMATEX LastInputFormat() const;

 private:
  class Output;
  friend class Output;
  class Input;
  friend class Input;

  void RunInputs(DWORD milliseconds);

  // Recursive: a sink called by Advance may stop its own input.
  mutable std::recursive_mutex m_mutex;
  std::vector<std::wstring> m_devices;
  std::deque<HRESULT> m_openResults;
  std::vector<Output*> m_outputs;
  std::vector<std::int16_t> m_captured;
  bool m_bCapture = false;
  int m_nOpens = 0;
  std::vector<std::wstring> m_inputDevices{L"Null Input"};
  std::deque<MMRESULT> m_inputOpenResults;
  std::vector<Input*> m_inputs;
  std::deque<std::uint8_t> m_fed;
  WAVEFORMATEX m_lastInputFormat{};
};

}  // namespace plat
