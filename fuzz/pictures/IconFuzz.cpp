// Any bytes as an icon file, first image and nearest to 32 pixels: decoding either fails or
// gives a 32-bit picture whose bits fill its rows exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/draw/IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int wanted : {0, 32}) {
    auto picture = plat::DecodeIconFile(data, size, wanted);
    if (!picture) continue;
    if (picture->bitsPerPixel != 32 ||
        picture->bits.size() != static_cast<std::size_t>(picture->Stride()) * static_cast<std::size_t>(picture->height))
      std::abort();
  }
  return 0;
}
