// Any bytes as an MPEG audio stream: header search and lock, side information, the bit
// reservoir, scale factors, Huffman data and the filterbanks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/TDecompressMPEGAudio.h"
#include "resources/TStreamMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TStreamMemory stream(1024);
  if (size) stream.Write(data, static_cast<UINT>(size));
  stream.Seek(0, 0);
  TDecompressMPEGAudio decoder(&stream);
  std::vector<std::uint8_t> out(16384);
  while (decoder.Decode(out.data(), static_cast<unsigned>(out.size())) == out.size()) {
  }
  return 0;
}
