// Any bytes as a taf file and as a BMP frame, read with and without decoding and flipping.
#include <cstddef>
#include <cstdint>

#include "resources/ResourceType.h"
#include "resources/TResourceAnimation.h"
#include "resources/TStreamMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int flags = data[0];
  TStreamMemory stream(1024);
  stream.Write(data + 1, static_cast<UINT>(size - 1));
  for (int frames : {1, 2}) {
    TResourceAnimation animation(nullptr, nullptr, Animation, 1);
    // The frame count the file is checked against: taken from the file, or one or two.
    animation.GetHeader().m_adwWords[0] = size >= 11 && (flags & 4) ? (data[7] | data[8] << 8) % 64 : frames;
    animation.ReadTafFile(&stream, flags & 1, (flags >> 1) & 1);
    animation.BuildPalette();
    animation.FreeData(1, 1);
    animation.GetHeader().m_adwWords[0] = 1;
    animation.ReadBmpFrame(0, &stream, flags & 1, (flags >> 1) & 1);
  }
  return 0;
}
