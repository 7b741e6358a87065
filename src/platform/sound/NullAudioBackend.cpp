/*
 * Simulates sound outputs whose time moves when Advance is called. Open hands the caller an Output
 * and keeps a raw pointer to it, which the Output's destructor removes. Advance makes each
 * registered output render its share of frames from its mixer, then runs the inputs. One recursive
 * mutex guards the lists, the queued results and the captured samples; it is taken before a
 * mixer's mutex, so an output must not be opened or destroyed while the mixer's mutex is held.
 */
#include "platform/sound/NullAudioBackend.h"

#include "platform/sound/SoundMixer.h"

#include <algorithm>

namespace plat {

class NullAudioBackend::Output : public AudioOutput {
 public:
  Output(NullAudioBackend& backend, SoundMixer& mixer, const WAVEFORMATEX& format)
      : m_backend(backend), m_mixer(mixer), m_format(format) {}
  ~Output() override {
    std::lock_guard lock(m_backend.m_mutex);
    std::erase(m_backend.m_outputs, this);
  }

  // Called under the backend's mutex.
  void Run(DWORD milliseconds) {
    // The remainder carries the fraction of a frame between calls. At 22050 Hz, 1 ms yields 22
    // frames and leaves 50; on the twentieth such call 950 + 22050 makes 23 frames, so no time
    // drifts away.
    const std::uint64_t due = static_cast<std::uint64_t>(milliseconds) * m_format.nSamplesPerSec + m_remainder;
    const std::size_t frames = static_cast<std::size_t>(due / 1000);
    m_remainder = due % 1000;
    std::vector<std::int16_t> samples(frames * m_format.nChannels);
    m_mixer.Render(samples.data(), frames);
    if (m_backend.m_bCapture) m_backend.m_captured.insert(m_backend.m_captured.end(), samples.begin(), samples.end());
  }

  SoundMixer& Mixer() { return m_mixer; }

 private:
  NullAudioBackend& m_backend;
  SoundMixer& m_mixer;
  WAVEFORMATEX m_format;
  std::uint64_t m_remainder = 0;
};

NullAudioBackend::NullAudioBackend(std::vector<std::wstring> devices) : m_devices(std::move(devices)) {}

HRESULT NullAudioBackend::Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) {
  std::lock_guard lock(m_mutex);
  // Failed attempts count as well.
  ++m_nOpens;
  if (!m_openResults.empty()) {
    const HRESULT hr = m_openResults.front();
    m_openResults.pop_front();
    if (FAILED(hr)) return hr;
  }
  auto opened = std::make_unique<Output>(*this, mixer, format);
  m_outputs.push_back(opened.get());
  *output = std::move(opened);
  return DS_OK;
}

std::vector<std::wstring> NullAudioBackend::Devices() {
  std::lock_guard lock(m_mutex);
  return m_devices;
}

void NullAudioBackend::QueueOpenResults(std::deque<HRESULT> results) {
  std::lock_guard lock(m_mutex);
  m_openResults = std::move(results);
}

void NullAudioBackend::SetDevices(std::vector<std::wstring> devices) {
  std::lock_guard lock(m_mutex);
  m_devices = std::move(devices);
}

void NullAudioBackend::Advance(DWORD milliseconds) {
  std::lock_guard lock(m_mutex);
  // The loop walks the live list, so rendering must not open or close an output.
  for (Output* output : m_outputs) output->Run(milliseconds);
  RunInputs(milliseconds);
}

void NullAudioBackend::LoseBuffers() {
  std::lock_guard lock(m_mutex);
  for (Output* output : m_outputs) output->Mixer().LoseBuffers();
}

void NullAudioBackend::SetCapture(bool capture) {
  std::lock_guard lock(m_mutex);
  m_bCapture = capture;
  // Switching capture either way empties the store, so read the samples before turning it off.
  m_captured.clear();
}

std::vector<std::int16_t> NullAudioBackend::CapturedSamples() const {
  std::lock_guard lock(m_mutex);
  return m_captured;
}

int NullAudioBackend::OpenCount() const {
  std::lock_guard lock(m_mutex);
  return m_nOpens;
}

int NullAudioBackend::OpenOutputs() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_outputs.size());
}

}  // namespace plat
