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

class NullAudioBackend::StreamOutput : public AudioOutput {
 public:
  StreamOutput(NullAudioBackend& backend, Stream stream, const WAVEFORMATEX& format)
      : m_backend(backend), m_stream(std::move(stream)), m_format(format) {}
  ~StreamOutput() override {
    std::lock_guard lock(m_backend.m_mutex);
    std::erase(m_backend.m_streams, this);
  }

  // Called under the backend's mutex.
  void Run(DWORD milliseconds) {
    const std::uint64_t due = static_cast<std::uint64_t>(milliseconds) * m_format.nSamplesPerSec + m_remainder;
    const std::size_t frames = static_cast<std::size_t>(due / 1000);
    m_remainder = due % 1000;
    std::vector<std::uint8_t> bytes(frames * m_format.nBlockAlign);
    if (bytes.empty()) return;
    m_stream.fill(bytes.data(), bytes.size());
    if (m_backend.m_bCapture) m_backend.m_capturedStream.insert(m_backend.m_capturedStream.end(), bytes.begin(), bytes.end());
  }

  void Lose() {
    if (m_bLost) return;
    m_bLost = true;
    if (m_stream.lost) m_stream.lost();
  }
  bool Lost() const { return m_bLost; }

 private:
  NullAudioBackend& m_backend;
  Stream m_stream;
  WAVEFORMATEX m_format;
  std::uint64_t m_remainder = 0;
  bool m_bLost = false;
};

NullAudioBackend::NullAudioBackend(std::vector<std::wstring> devices) : m_devices(std::move(devices)) {}

HRESULT NullAudioBackend::NextOpenResult() {
  ++m_nOpens;
  if (m_openResults.empty()) return DS_OK;
  const HRESULT hr = m_openResults.front();
  m_openResults.pop_front();
  return hr;
}

HRESULT NullAudioBackend::Open(const WAVEFORMATEX& format, SoundMixer& mixer, std::unique_ptr<AudioOutput>* output) {
  std::lock_guard lock(m_mutex);
  if (const HRESULT hr = NextOpenResult(); FAILED(hr)) return hr;
  auto opened = std::make_unique<Output>(*this, mixer, format);
  m_outputs.push_back(opened.get());
  *output = std::move(opened);
  return DS_OK;
}

HRESULT NullAudioBackend::OpenStream(const WAVEFORMATEX& format, Stream stream, std::unique_ptr<AudioOutput>* output) {
  std::lock_guard lock(m_mutex);
  if (const HRESULT hr = NextOpenResult(); FAILED(hr)) return hr;
  auto opened = std::make_unique<StreamOutput>(*this, std::move(stream), format);
  m_streams.push_back(opened.get());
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
  for (Output* output : m_outputs) output->Run(milliseconds);
  for (StreamOutput* stream : m_streams)
    if (!stream->Lost()) stream->Run(milliseconds);
  RunInputs(milliseconds);
}

void NullAudioBackend::LoseStreams() {
  std::lock_guard lock(m_mutex);
  for (StreamOutput* stream : m_streams) stream->Lose();
}

void NullAudioBackend::LoseBuffers() {
  std::lock_guard lock(m_mutex);
  for (Output* output : m_outputs) output->Mixer().LoseBuffers();
}

void NullAudioBackend::SetCapture(bool capture) {
  std::lock_guard lock(m_mutex);
  m_bCapture = capture;
  m_captured.clear();
  m_capturedStream.clear();
}

std::vector<std::int16_t> NullAudioBackend::CapturedSamples() const {
  std::lock_guard lock(m_mutex);
  return m_captured;
}

std::vector<std::uint8_t> NullAudioBackend::CapturedStreamBytes() const {
  std::lock_guard lock(m_mutex);
  return m_capturedStream;
}

int NullAudioBackend::OpenCount() const {
  std::lock_guard lock(m_mutex);
  return m_nOpens;
}

int NullAudioBackend::OpenOutputs() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_outputs.size() + m_streams.size());
}

}  // namespace plat
