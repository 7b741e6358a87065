// A test input fed from a WAV file on a clock of the test's: each Advance delivers that much
// time of the file's samples (converted to nothing: the file must have the started format), and
// silence once the file is used up, as a microphone would.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/CaptureDevice.h"

namespace plat {

class WavFileCaptureDevice : public CaptureDevice {
 public:
  // Reads the file's PCM data; Loaded() says whether that worked.
  explicit WavFileCaptureDevice(const std::string& hostPath);
  bool Loaded() const { return m_bLoaded; }
  const WAVEFORMATEX& FileFormat() const { return m_format; }
  const std::vector<std::uint8_t>& FileData() const { return m_vecData; }

  // Starts only in the file's own format.
  bool Start(const WAVEFORMATEX& format, Sink sink) override;
  void Stop() override;
  // Delivers the next milliseconds of sound (in buffers of 100 ms at most) while started.
  void Advance(unsigned milliseconds);
  bool Started() const;

 private:
  mutable std::mutex m_mutex;
  WAVEFORMATEX m_format{};
  std::vector<std::uint8_t> m_vecData;
  std::size_t m_nPosition = 0;
  bool m_bLoaded = false;
  Sink m_sink;
};

}  // namespace plat
