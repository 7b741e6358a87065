// Any bytes as a network page: limits, decoding, parsing, layout and drawing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/browser/PageCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::RenderOutsidePage(std::string_view(reinterpret_cast<const char*>(data), size), 320, 240);
  return 0;
}
