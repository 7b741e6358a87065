// Any bytes as wave buffers (split at the first byte's value), read and converted without a crash.
#include <cstddef>
#include <cstdint>

#include "platform/speech/AsrWaveStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  plat::AsrWaveStream stream(plat::AsrWaveFormat{plat::kWaveFormatPcm, 1, 16000, 32000, 2});
  const std::size_t split = data[0] % (size + 1);
  if (stream.Add(data + 1, split > 0 ? split - 1 : 0) == 0) (void)stream.Add(data + split, size - split);
  (void)stream.Samples16k();
  return 0;
}
