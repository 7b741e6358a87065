// NullAudioBackend: the inputs, recording fed bytes on the backend's clock.
#include "platform/sound/NullAudioBackend.h"
#include "platform/sound/WavFileCaptureDevice.h"

#include <algorithm>

namespace plat {

// One simulated recording input. It registers with the backend by raw pointer and takes its bytes
// from the queue that all inputs share, so bytes taken by one input are gone for the next.
class NullAudioBackend::Input : public AudioInput {
 public:
  Input(NullAudioBackend& backend, const WAVEFORMATEX& format) : m_backend(backend), m_format(format) {}
  ~Input() override {
    std::lock_guard lock(m_backend.m_mutex);
    std::erase(m_backend.m_inputs, this);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Resets the fraction of a frame but not m_bLost: an input that was lost stays silent even when
  // started again.
  void Start(Samples samples, Lost lost) override {
    std::lock_guard lock(m_backend.m_mutex);
    m_samples = std::move(samples);
    m_lost = std::move(lost);
    m_remainder = 0;
  }

  void Stop() override {
    std::lock_guard lock(m_backend.m_mutex);
    m_samples = nullptr;
    m_lost = nullptr;
  }

  // Called under the backend's mutex.
  void Run(DWORD milliseconds) {
    if (!m_samples || m_bLost) return;
    const std::uint64_t due = static_cast<std::uint64_t>(milliseconds) * m_format.nSamplesPerSec + m_remainder;
    m_remainder = due % 1000;
    // Whole frames become bytes through the block size: 10 ms at 8000 Hz in 16-bit mono is 80
    // frames, or 160 bytes.
    const std::size_t bytes = static_cast<std::size_t>(due / 1000) * m_format.nBlockAlign;
    if (bytes == 0) return;
    // Prefilled with silence, which is the midpoint 0x80 for unsigned 8-bit samples and 0 for
    // signed 16-bit ones. Whatever the fed bytes do not cover stays silent.
    std::vector<std::uint8_t> buffer(bytes, m_format.wBitsPerSample == 8 ? 0x80 : 0);
    std::deque<std::uint8_t>& fed = m_backend.m_fed;
    const std::size_t take = std::min(bytes, fed.size());
    std::copy_n(fed.begin(), take, buffer.begin());
    fed.erase(fed.begin(), fed.begin() + static_cast<std::ptrdiff_t>(take));
    // Stop clears m_samples, so the copy keeps the callable alive while it runs. No member is
    // touched after the call, so the sink may even destroy this input.
    const Samples sink = m_samples;  // the sink may stop this input
    sink(buffer.data(), buffer.size());
  }

  void Lose() {
    if (!m_samples || m_bLost) return;
    // Set before the callback runs, so a repeated or nested loss reports nothing more.
    m_bLost = true;
    const Lost lost = m_lost;
    if (lost) lost();
  }

 private:
  NullAudioBackend& m_backend;
  WAVEFORMATEX m_format;
  Samples m_samples;
  Lost m_lost;
  std::uint64_t m_remainder = 0;
  bool m_bLost = false;
};

std::vector<std::wstring> NullAudioBackend::InputDevices() {
  std::lock_guard lock(m_mutex);
  return m_inputDevices;
}

MMRESULT NullAudioBackend::OpenInput(const WAVEFORMATEX& format, std::unique_ptr<AudioInput>* input) {
  std::lock_guard lock(m_mutex);
  // Remembered before any check, so a refused open also updates it.
  m_lastInputFormat = format;
  if (!m_inputOpenResults.empty()) {
    const MMRESULT result = m_inputOpenResults.front();
    m_inputOpenResults.pop_front();
    if (result != MMSYSERR_NOERROR) return result;
  }
  // A queued success does not override an empty device list.
  if (m_inputDevices.empty()) return MMSYSERR_NODRIVER;
  auto opened = std::make_unique<Input>(*this, format);
  m_inputs.push_back(opened.get());
  *input = std::move(opened);
  return MMSYSERR_NOERROR;
}

void NullAudioBackend::RunInputs(DWORD milliseconds) {
  // Sinks may close inputs, which changes m_inputs during the walk. The loop uses a copy and looks
  // each pointer up again before using it, so an input destroyed by an earlier sink is skipped.
  // The caller holds the mutex.
  const std::vector<Input*> inputs = m_inputs;
  for (Input* input : inputs) {
    if (std::find(m_inputs.begin(), m_inputs.end(), input) != m_inputs.end()) input->Run(milliseconds);
  }
}

void NullAudioBackend::SetInputDevices(std::vector<std::wstring> devices) {
  std::lock_guard lock(m_mutex);
  m_inputDevices = std::move(devices);
}

void NullAudioBackend::QueueInputOpenResults(std::deque<MMRESULT> results) {
  std::lock_guard lock(m_mutex);
  m_inputOpenResults = std::move(results);
}

void NullAudioBackend::FeedInput(const void* data, std::size_t bytes) {
  std::lock_guard lock(m_mutex);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  m_fed.insert(m_fed.end(), begin, begin + bytes);
}

bool NullAudioBackend::FeedInputWav(const std::string& hostPath) {
  const WavFileCaptureDevice file(hostPath);
  if (!file.Loaded()) return false;
  // The file's data is queued without comparing its format with that of any input.
  FeedInput(file.FileData().data(), file.FileData().size());
  return true;
}

std::size_t NullAudioBackend::InputBytesLeft() const {
  std::lock_guard lock(m_mutex);
  return m_fed.size();
}

void NullAudioBackend::LoseInputs() {
  std::lock_guard lock(m_mutex);
  const std::vector<Input*> inputs = m_inputs;
  for (Input* input : inputs) {
    if (std::find(m_inputs.begin(), m_inputs.end(), input) != m_inputs.end()) input->Lose();
  }
}

int NullAudioBackend::OpenInputs() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_inputs.size());
}

WAVEFORMATEX NullAudioBackend::LastInputFormat() const {
  std::lock_guard lock(m_mutex);
  return m_lastInputFormat;
}

}  // namespace plat
