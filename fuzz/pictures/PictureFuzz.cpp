// Any bytes as a picture file: decoding either fails or gives a picture whose
// bits fill its rows exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/draw/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto picture = plat::DecodePicture(data, size);
  if (picture && picture->bits.size() != static_cast<std::size_t>(picture->Stride()) * static_cast<std::size_t>(picture->height))
    std::abort();
  return 0;
}
