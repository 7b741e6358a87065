/*
 * Incoming bytes are held back until the first four show whether they open a WAV file or are raw
 * samples; from then on the sound goes through AppendData, which applies the limits of the data
 * chunk's size and the 30-second cap. The stage moves from Detect to Raw, or through Header to
 * Data, and does not go back. Buffers may be split anywhere, because an unfinished header waits in
 * m_vecPending and ReadHeader resumes at m_nHeaderPos.
 */
#include "platform/speech/AsrWaveStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool FormatUsable(const AsrWaveFormat& f, WORD bits) {
  return f.wFormatTag == kWaveFormatPcm && (bits == 8 || bits == 16) && (f.nChannels == 1 || f.nChannels == 2) &&
         f.nSamplesPerSec >= 4000 && f.nSamplesPerSec <= 96000;
}

}  // namespace

AsrWaveStream::AsrWaveStream(const AsrWaveFormat& acquisitionFormat) : m_format(acquisitionFormat) {
  const WORD channels = std::max<WORD>(m_format.nChannels, 1);
  // The format record carries no sample width, so it is derived from the block: 4 bytes over 2
  // channels give 16 bits. A zero channel count or block size counts as one.
  m_nBits = static_cast<WORD>(8 * std::max<WORD>(m_format.nBlockAlign / channels, 1));
  m_nMaxBytes = static_cast<std::size_t>(m_format.nSamplesPerSec) * std::max<WORD>(m_format.nBlockAlign, 1) * kMaxSeconds;
}

DWORD AsrWaveStream::Add(const void* data, std::size_t bytes) {
  // Bytes after the end are dropped and still answered with kAsrOk.
  if (m_bEnded || bytes == 0) return kAsrOk;
  const auto* p = static_cast<const std::uint8_t*>(data);
  if (m_stage == Stage::Raw || m_stage == Stage::Data) {
    AppendData(p, bytes);
    return kAsrOk;
  }
  m_vecPending.insert(m_vecPending.end(), p, p + bytes);
  if (m_stage == Stage::Detect) {
    // Only what has arrived is compared: a lone "RI" keeps waiting, while a first byte other than
    // R settles for raw samples at once.
    const std::size_t n = std::min<std::size_t>(m_vecPending.size(), 4);
    if (std::memcmp(m_vecPending.data(), "RIFF", n) != 0) {
      m_stage = Stage::Raw;
      if (!FormatUsable(m_format, m_nBits)) return kAsrErrBadFormat;
      std::vector<std::uint8_t> pending;
      pending.swap(m_vecPending);
      AppendData(pending.data(), pending.size());
      return kAsrOk;
    }
    if (m_vecPending.size() < 12) return kAsrOk;
    if (std::memcmp(m_vecPending.data() + 8, "WAVE", 4) != 0) return kAsrErrBadFormat;
    m_stage = Stage::Header;
  }
  return ReadHeader();
}

// Walks the chunks until the data chunk. kAsrOk also means that more bytes are needed;
// m_nHeaderPos moves only past a chunk that has been dealt with, so the next call repeats the
// unfinished one.
DWORD AsrWaveStream::ReadHeader() {
  for (;;) {
    if (m_vecPending.size() < m_nHeaderPos + 8) return kAsrOk;
    const std::uint8_t* chunk = m_vecPending.data() + m_nHeaderPos;
    const std::uint32_t size = Read32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (m_format.nSamplesPerSec == 0) return kAsrErrBadFormat;
      m_stage = Stage::Data;
      // A size of 0 (a recording not closed) or beyond the file means: what arrives.
      m_nDataLeft = size == 0 ? UINT64_MAX : size;
      const std::size_t start = m_nHeaderPos + 8;
      std::vector<std::uint8_t> rest(m_vecPending.begin() + static_cast<std::ptrdiff_t>(start), m_vecPending.end());
      m_vecPending.clear();
      AppendData(rest.data(), rest.size());
      if (m_nDataLeft == 0) m_bEnded = true;
      return kAsrOk;
    }
    // Skipped chunks stay in m_vecPending until the data chunk is found, so this limit also bounds
    // the memory a header can take.
    if (size > 16u * 1024 * 1024) return kAsrErrBadFormat;
    // RIFF chunks are padded to an even length: a size of 5 occupies 6 bytes.
    const std::size_t padded = size + (size & 1u);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return kAsrErrBadFormat;
      // The first 16 bytes are enough; any extension of the format is skipped with the rest of the
      // chunk.
      if (m_vecPending.size() < m_nHeaderPos + 8 + 16) return kAsrOk;
      const std::uint8_t* f = chunk + 8;
      m_format.wFormatTag = Read16(f);
      m_format.nChannels = Read16(f + 2);
      m_format.nSamplesPerSec = Read32(f + 4);
      m_format.nAvgBytesPerSec = Read32(f + 8);
      m_format.nBlockAlign = Read16(f + 12);
      m_nBits = Read16(f + 14);
      if (!FormatUsable(m_format, m_nBits) || m_format.nBlockAlign != m_format.nChannels * (m_nBits / 8))
        return kAsrErrBadFormat;
      m_nMaxBytes = static_cast<std::size_t>(m_format.nSamplesPerSec) * m_format.nBlockAlign * kMaxSeconds;
    }
    // The new position may lie beyond what has arrived; the size check at the top of the loop then
    // waits.
    m_nHeaderPos += 8 + padded;
  }
}

void AsrWaveStream::AppendData(const std::uint8_t* data, std::size_t bytes) {
  std::size_t take = bytes;
  // With 400 bytes left and 600 arriving, 400 are kept and the utterance ends; the rest belongs to
  // later chunks.
  if (m_stage == Stage::Data && m_nDataLeft != UINT64_MAX) take = static_cast<std::size_t>(std::min<std::uint64_t>(take, m_nDataLeft));
  // The inner minimum keeps the unsigned subtraction from wrapping.
  take = std::min(take, m_nMaxBytes - std::min(m_nMaxBytes, m_vecData.size()));
  m_vecData.insert(m_vecData.end(), data, data + take);
  if (m_stage == Stage::Data && m_nDataLeft != UINT64_MAX) {
    m_nDataLeft -= std::min<std::uint64_t>(m_nDataLeft, bytes);
    if (m_nDataLeft == 0) m_bEnded = true;
  }
  if (m_vecData.size() >= m_nMaxBytes) m_bEnded = true;
}

std::vector<std::int16_t> AsrWaveStream::Samples16k() const {
  std::vector<std::int16_t> out;
  const std::size_t align = std::max<WORD>(m_format.nBlockAlign, 1);
  // A trailing partial frame is left out: 1001 bytes in blocks of 4 give 1000.
  const std::size_t usable = m_vecData.size() / align * align;
  if (usable == 0) return out;
  SDL_AudioStream* stream = SDL_NewAudioStream(m_nBits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                                               static_cast<Uint8>(m_format.nChannels),
                                               static_cast<int>(m_format.nSamplesPerSec), AUDIO_S16SYS, 1, 16000);
  if (!stream) return out;
  // The converter holds back the last few milliseconds even when flushed: a tenth of a second
  // of silence pushes them out, and the output is cut to the length the input had.
  const std::size_t frames = usable / align;
  // The product needs 64 bits: 30 seconds at 96000 Hz times 16000 is about 46 billion. As an
  // example, 22050 frames at 44100 Hz give 8000 samples.
  const std::size_t expected =
      static_cast<std::size_t>(static_cast<std::uint64_t>(frames) * 16000 / m_format.nSamplesPerSec);
  // Silence is 0x80 in unsigned 8-bit samples and 0 in signed 16-bit ones.
  const std::vector<std::uint8_t> tail(static_cast<std::size_t>(m_format.nSamplesPerSec / 10) * align,
                                       m_nBits == 8 ? 0x80 : 0);
  if (SDL_AudioStreamPut(stream, m_vecData.data(), static_cast<int>(usable)) == 0 &&
      SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / 2);
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 2));
    out.resize(std::min(got > 0 ? static_cast<std::size_t>(got) / 2 : 0, expected));
  }
  SDL_FreeAudioStream(stream);
  return out;
}

}  // namespace plat
