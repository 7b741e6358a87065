// The state of one MPEG audio Layer III decoding: header search with the locked stream
// fields, the bit reservoir, the per-channel filterbanks and the PCM buffer that Decode
// hands out. Bytes come from a read function, so the context works on any stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "resources/Mp3Header.h"
#include "resources/Mp3Hybrid.h"
#include "resources/Mp3Layer3.h"
#include "resources/Mp3SideInfo.h"
#include "resources/Mp3Synthesis.h"

namespace mp3 {

class Mp3DecoderContext {
 public:
  // Reads up to nBytes at stream position nPosition; returns the bytes read (0 at the end).
  using ReadFunction = std::function<unsigned(std::uint8_t* pBuffer, unsigned nBytes, unsigned nPosition)>;

  static constexpr unsigned kPcmBufferSize = 32768;
  static constexpr unsigned kReservoirSize = 8192;

  // Searches the first header, which locks the stream's fields; decoding then starts again
  // at the first frame. An ID3v2 tag at the start is skipped.
  explicit Mp3DecoderContext(ReadFunction read);

  // Signed 16-bit little-endian PCM, channels interleaved. Returns the bytes delivered; when
  // the stream ends or breaks the rest of the buffer is zero-filled.
  unsigned Decode(std::uint8_t* pBuffer, unsigned nBytes);

  // Walks the frames from the first one without decoding them: the number of frames that
  // the header search finds. Decoding then starts again at the first frame.
  unsigned CountFrames();

  bool IsLocked() const { return m_bLocked; }
  const Mp3Header& LockedHeader() const { return m_locked; }
  // Stream offset of the first byte after an ID3v2 tag (0 without one).
  unsigned AudioStart() const { return m_nAudioStart; }

  // Size in bytes of an ID3v2 tag at the start of the given bytes (0 when there is none).
  static unsigned Id3v2Size(const std::uint8_t* pData, unsigned nBytes);

 private:
  static constexpr unsigned kInputSize = 16384;
  static constexpr long kCurrent = -1;

  bool SearchHeader(long nStart);
  bool DecodeFrame();
  bool ReadByte(std::uint8_t& b);
  bool ReadBytes(std::uint8_t* p, unsigned n);

  ReadFunction m_read;
  unsigned m_nAudioStart = 0;

  std::vector<std::uint8_t> m_input = std::vector<std::uint8_t>(kInputSize);
  unsigned m_nInputPos = 0;
  unsigned m_nInputLen = 0;
  unsigned m_nCursor = 0;

  bool m_bLocked = false;
  Mp3Header m_locked;
  Mp3Header m_current;
  std::uint8_t m_aSideBytes[32] = {};
  int m_nMainDataSize = 0;
  long m_nNextSearch = 0;

  // Padded so the bit reader's look-ahead never leaves the buffer.
  std::vector<std::uint8_t> m_reservoir = std::vector<std::uint8_t>(kReservoirSize + 8);
  unsigned m_nReservoir = 0;

  std::vector<std::uint8_t> m_pcm = std::vector<std::uint8_t>(kPcmBufferSize);
  unsigned m_nPcmFill = 0;
  unsigned m_nPcmRead = 0;

  Mp3SideInfo m_side;
  Mp3Layer3 m_layer3;
  Mp3Hybrid m_aHybrid[2];
  Mp3Synthesis m_aSynthesis[2];
};

}  // namespace mp3
