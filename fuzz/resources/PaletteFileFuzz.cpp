// The input as "palette.bmp": the colour table is read or refused, never read beyond the file.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "resources/TResourceAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<plat::RGBQUAD> colours;
  if (TResourceAnimation::ReadPaletteFile(in, colours) && colours.size() != 256) __builtin_trap();
  return 0;
}
