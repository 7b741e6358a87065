/*
 * Feeds a window of a stream to an MP3 decoder context, which pulls its input through a callback
 * by position, so each read seeks first and does not depend on where the stream stood.
 */
#include "resources/TDecompressMPEGAudio.h"

#include <algorithm>
#include <cstring>

#include "resources/TStream.h"

TDecompressMPEGAudio::TDecompressMPEGAudio(TStream* stream, DWORD start, DWORD length)
    : m_pStream(stream), m_dwStart(start), m_dwLength(length) {
  Reset();
}

TDecompressMPEGAudio::~TDecompressMPEGAudio() = default;

unsigned TDecompressMPEGAudio::ReadStream(unsigned char* buffer, unsigned count, unsigned position) {
  if (!m_pStream || !buffer || position >= m_dwLength) return 0;
  // Added in 64 bits because two 32-bit values could wrap; offsets past 0x7FFFFFFF do not fit the
  // signed seek argument and read as no data.
  const unsigned long long at = static_cast<unsigned long long>(m_dwStart) + position;
  if (at > 0x7FFFFFFFull || m_pStream->Seek(static_cast<LONG>(at), 0) != at) return 0;
  return m_pStream->Read(buffer, std::min<unsigned>(count, m_dwLength - position));
}

void TDecompressMPEGAudio::Reset() {
  m_pContext.reset();
  m_pContext = std::make_unique<mp3::Mp3DecoderContext>(
      [this](unsigned char* buffer, unsigned count, unsigned position) { return ReadStream(buffer, count, position); });
}

unsigned TDecompressMPEGAudio::Decode(void* buffer, unsigned count) {
  if (!buffer) return 0;
  if (!m_pContext) {
    std::memset(buffer, 0, count);
    return 0;
  }
  return m_pContext->Decode(static_cast<unsigned char*>(buffer), count);
}
