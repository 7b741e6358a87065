// The decoder interface of the sound resource: turns the resource's compressed data stream
// into PCM on demand.
#pragma once

class AbstractDecompressor {
 public:
  virtual ~AbstractDecompressor() = default;

  // Delivers up to count units into buffer and returns the count delivered. The unit is the
  // decoder's own: 16-bit values for IMA ADPCM, bytes for MPEG audio.
  virtual unsigned Decode(void* buffer, unsigned count) = 0;
  // Starts again from the stream's current position (IMA ADPCM) or its beginning (MPEG audio).
  virtual void Reset() = 0;
};
