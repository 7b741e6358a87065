// Decodes an MPEG audio Layer III stream (MPEG-1, and MPEG-2 at the low sampling rates) from
// the sound resource's data stream into signed 16-bit PCM, with the channels interleaved.
#pragma once

#include <memory>

#include "resources/AbstractDecompressor.h"
#include "resources/Mp3DecoderContext.h"

class TStream;

class TDecompressMPEGAudio : public AbstractDecompressor {
 public:
  // The stream is not owned; decoding starts at its beginning.
  explicit TDecompressMPEGAudio(TStream* stream);
  ~TDecompressMPEGAudio() override;

  // count is in bytes; the part of the buffer past the bytes delivered is zero-filled.
  unsigned Decode(void* buffer, unsigned count) override;
  // A new decoder context: decoding restarts at the stream's beginning.
  void Reset() override;

  // The first frame header found (none for a stream without a Layer III frame).
  const mp3::Mp3DecoderContext* GetContext() const { return m_pContext.get(); }

 private:
  unsigned ReadStream(unsigned char* buffer, unsigned count, unsigned position);

  TStream* m_pStream = nullptr;
  std::unique_ptr<mp3::Mp3DecoderContext> m_pContext;
};
