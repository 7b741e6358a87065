// Wave input tests: the null backend current (one input device, nothing fed), the microphone
// volume at its start value, and small helpers for formats and buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/sound/AudioBackend.h"
#include "platform/sound/AuxVolume.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/sound/WaveIn.h"

namespace waveintest {

inline WAVEFORMATEX Pcm(DWORD rate, WORD bits, WORD channels = 1) {
  WAVEFORMATEX format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = bits;
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  return format;
}

// One prepared-to-be buffer with storage of its own.
struct Buffer {
  explicit Buffer(std::size_t bytes) : data(bytes, 0xEE) {
    header.lpData = reinterpret_cast<char*>(data.data());
    header.dwBufferLength = static_cast<DWORD>(bytes);
  }
  std::vector<std::uint8_t> Recorded() const { return {data.begin(), data.begin() + header.dwBytesRecorded}; }
  std::vector<std::uint8_t> data;
  WAVEHDR header;
};

inline std::vector<std::uint8_t> Pattern(std::size_t bytes, unsigned seed = 7) {
  std::vector<std::uint8_t> out(bytes);
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((i * 31 + seed) % 251);
  return out;
}

class NullInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
    plat::auxSetVolume(0, 0xFFFFFFFFu);
  }
  void TearDown() override {
    plat::auxSetVolume(0, 0xFFFFFFFFu);
    plat::SetAudioBackend(nullptr);
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend;
};

}  // namespace waveintest
