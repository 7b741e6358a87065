// Any bytes as a sound's data: the WAVE and MP3 sniffing, the chunk walk and the play length,
// then reading the PCM the resource promises: plain PCM to its end, a decoded sound (IMA ADPCM,
// MPEG audio) for its first blocks only, since decoding whole streams is the work of the
// decoders' own targets (fuzz-decoders-adpcm, fuzz-decoders-mp3) and here only repeats it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/TResourceSound.h"
#include "resources/TStreamMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto* stream = new TStreamMemory(1024);
  if (size) stream->Write(data, static_cast<UINT>(size));
  stream->Seek(0, 0);
  TResourceSound sound(stream, nullptr, 2, 0);
  WAVEFORMATEX format;
  sound.GetPCMFormat(&format);
  std::vector<std::uint8_t> buffer(4096);
  // Bounded: a damaged length must not make the fuzzer read for ever.
  const WAVEFORMATEX* stored = sound.GetFormat();
  const int reads = stored && stored->wFormatTag != TResourceSound::kFormatPcm && sound.GetDecoder() ? 4 : 64;
  for (int i = 0; i < reads && sound.Read(buffer.data(), static_cast<UINT>(buffer.size())) > 0; ++i) {
  }
  sound.Rewind();
  sound.Read(buffer.data(), 1001);
  return 0;
}
