// Any bytes as IMA ADPCM blocks, with the block layout taken from the first bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/TDecompressImaAdpcmMs.h"
#include "resources/TStreamMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const unsigned samplesPerBlock = static_cast<unsigned>(data[0] | data[1] << 8);
  const unsigned channels = data[2] & 3;
  TStreamMemory stream(1024);
  stream.Write(data + 3, static_cast<UINT>(size - 3));
  stream.Seek(0, 0);
  TDecompressImaAdpcmMs decoder(&stream, samplesPerBlock, channels);
  std::vector<std::int16_t> out(3001);
  for (int i = 0; i < 8; ++i) decoder.Decode(out.data(), static_cast<unsigned>(out.size()));
  decoder.Reset();
  decoder.Decode(out.data(), 7);
  return 0;
}
