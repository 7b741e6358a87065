#include "resources/TDecompressMPEGAudio.h"

#include <cstring>

#include "resources/TStream.h"

TDecompressMPEGAudio::TDecompressMPEGAudio(TStream* stream) : m_pStream(stream) { Reset(); }

TDecompressMPEGAudio::~TDecompressMPEGAudio() = default;

unsigned TDecompressMPEGAudio::ReadStream(unsigned char* buffer, unsigned count, unsigned position) {
  if (!m_pStream || !buffer) return 0;
  if (m_pStream->Seek(static_cast<LONG>(position), 0) != position) return 0;
  return m_pStream->Read(buffer, count);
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
