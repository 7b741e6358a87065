/*
 * Loads a RIFF/WAVE file into memory and replays it as capture input in steps of time the caller
 * chooses. The constructor walks the chunks as far as the samples; Start then sets a sink and
 * rewinds, and Advance pushes buffers to that sink until Stop clears it. The sink runs while
 * m_mutex is held, so it must not call Start, Stop, Started or Advance on this device.
 */
#include "platform/sound/WavFileCaptureDevice.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace plat {

WavFileCaptureDevice::WavFileCaptureDevice(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
    return;
  std::size_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= file.size()) {
    std::uint32_t size = 0;
    std::memcpy(&size, file.data() + pos + 4, 4);
    // Clamped to the bytes present, so a file cut off inside its samples still yields what it has.
    const std::size_t available = std::min<std::size_t>(size, file.size() - pos - 8);
    if (std::memcmp(file.data() + pos, "fmt ", 4) == 0 && available >= 16) {
      const char* f = file.data() + pos + 8;
      std::memcpy(&m_format.wFormatTag, f, 2);
      std::memcpy(&m_format.nChannels, f + 2, 2);
      std::memcpy(&m_format.nSamplesPerSec, f + 4, 4);
      std::memcpy(&m_format.nAvgBytesPerSec, f + 8, 4);
      std::memcpy(&m_format.nBlockAlign, f + 12, 2);
      std::memcpy(&m_format.wBitsPerSample, f + 14, 2);
      haveFormat = true;
    } else if (std::memcmp(file.data() + pos, "data", 4) == 0) {
      m_vecData.assign(file.begin() + static_cast<std::ptrdiff_t>(pos + 8),
                       file.begin() + static_cast<std::ptrdiff_t>(pos + 8 + available));
      // The samples end the walk, so the format chunk has to come before them for the file to
      // count as loaded.
      m_bLoaded = haveFormat && m_format.wFormatTag == 1 && m_format.nBlockAlign > 0;
      return;
    }
    // Chunks start on even offsets: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
}

bool WavFileCaptureDevice::Start(const WAVEFORMATEX& format, Sink sink) {
  const std::lock_guard lock(m_mutex);
  if (!m_bLoaded || format.nSamplesPerSec != m_format.nSamplesPerSec || format.nChannels != m_format.nChannels ||
      format.wBitsPerSample != m_format.wBitsPerSample)
    return false;
  m_sink = std::move(sink);
  m_nPosition = 0;
  return true;
}

void WavFileCaptureDevice::Stop() {
  const std::lock_guard lock(m_mutex);
  m_sink = nullptr;
}

bool WavFileCaptureDevice::Started() const {
  const std::lock_guard lock(m_mutex);
  return m_sink != nullptr;
}

void WavFileCaptureDevice::Advance(unsigned milliseconds) {
  const std::lock_guard lock(m_mutex);
  while (m_sink && milliseconds > 0) {
    const unsigned step = std::min(milliseconds, 100u);
    milliseconds -= step;
    // Rounded down to whole frames before the block size comes in: 100 ms at 22050 Hz, 16-bit
    // mono, is 2205 frames or 4410 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(m_format.nSamplesPerSec) * step / 1000 * m_format.nBlockAlign;
    // Prefilled with silence (0x80 is the midpoint of unsigned 8-bit samples), so whatever the
    // file cannot cover stays silent.
    std::vector<std::uint8_t> buffer(bytes, m_format.wBitsPerSample == 8 ? 0x80 : 0);
    const std::size_t take = std::min(bytes, m_vecData.size() - std::min(m_nPosition, m_vecData.size()));
    std::copy_n(m_vecData.begin() + static_cast<std::ptrdiff_t>(m_nPosition), take, buffer.begin());
    m_nPosition += take;
    m_sink(buffer.data(), buffer.size());
  }
}

}  // namespace plat
