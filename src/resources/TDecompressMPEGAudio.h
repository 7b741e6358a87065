// Decodes an MPEG audio Layer III stream (MPEG-1, and MPEG-2 at the low sampling rates) from
// the sound resource's data stream into signed 16-bit PCM, with the channels interleaved.
#pragma once

#include <memory>

#include "platform/core/WinTypes.h"
#include "resources/AbstractDecompressor.h"
#include "resources/Mp3DecoderContext.h"

class TStream;

class TDecompressMPEGAudio : public AbstractDecompressor {
 public:
  // The stream is not owned. Decoding reads the length bytes from start (by default, the
  // whole stream from its beginning).
  explicit TDecompressMPEGAudio(TStream* stream, DWORD start = 0, DWORD length = 0xFFFFFFFFu);
  ~TDecompressMPEGAudio() override;

  // count is in bytes; the part of the buffer past the bytes delivered is zero-filled.
  unsigned Decode(void* buffer, unsigned count) override;
  // A new decoder context: decoding restarts at the first byte.
  void Reset() override;

  // The first frame header found (none for a stream without a Layer III frame).
  const mp3::Mp3DecoderContext* GetContext() const { return m_pContext.get(); }

 private:
  unsigned ReadStream(unsigned char* buffer, unsigned count, unsigned position);

  TStream* m_pStream = nullptr;
  DWORD m_dwStart = 0;
  DWORD m_dwLength = 0xFFFFFFFFu;
  std::unique_ptr<mp3::Mp3DecoderContext> m_pContext;
};
