// The sound of one utterance as it arrives in buffers: either raw samples in the acquisition's
// format, or a whole WAV file whose leading RIFF header is read with every size checked (PCM 8 or
// 16-bit, mono or stereo; the data is cut to what arrived and to 30 seconds). The samples are
// converted to 16 kHz mono 16-bit for the engines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/speech/AsrTypes.h"

namespace plat {

class AsrWaveStream {
 public:
  explicit AsrWaveStream(const AsrWaveFormat& acquisitionFormat);

  // Takes more bytes; 0 or kAsrErrBadFormat (a header that is not a PCM WAV's).
  DWORD Add(const void* data, std::size_t bytes);
  // True once a WAV's data has all arrived, or 30 seconds of sound.
  bool Ended() const { return m_bEnded; }
  bool Empty() const { return m_vecData.empty(); }
  // True when the bytes began with a RIFF header (the utterance ends with its data).
  bool HasHeader() const { return m_stage == Stage::Header || m_stage == Stage::Data; }
  // The sample bytes as they arrived (header left out).
  const std::vector<std::uint8_t>& Data() const { return m_vecData; }
  // The sound as 16 kHz mono 16-bit samples.
  std::vector<std::int16_t> Samples16k() const;
  // The sample format of the data (the header's when there was one).
  const AsrWaveFormat& Format() const { return m_format; }
  WORD BitsPerSample() const { return m_nBits; }

  static constexpr unsigned kMaxSeconds = 30;

 private:
  enum class Stage { Detect, Header, Data, Raw };
  DWORD ReadHeader();
  void AppendData(const std::uint8_t* data, std::size_t bytes);

  AsrWaveFormat m_format;
  WORD m_nBits = 16;
  Stage m_stage = Stage::Detect;
  std::vector<std::uint8_t> m_vecPending;
  std::size_t m_nHeaderPos = 12;
  std::uint64_t m_nDataLeft = 0;
  std::size_t m_nMaxBytes = 0;
  bool m_bEnded = false;
  std::vector<std::uint8_t> m_vecData;
};

}  // namespace plat
