// Any bytes as a sound's data: the WAVE and MP3 sniffing, the chunk walk and the play length,
// then reading all the PCM the resource promises.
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
  for (int i = 0; i < 64 && sound.Read(buffer.data(), static_cast<UINT>(buffer.size())) > 0; ++i) {
  }
  sound.Rewind();
  sound.Read(buffer.data(), 1001);
  return 0;
}
