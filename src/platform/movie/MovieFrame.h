// One picture of a movie, converted for the screen: 32-bit pixels (blue, green, red, unused),
// rows from the top, and the movie time at which it is due and until which it is shown.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct MovieFrame {
  std::int64_t m_llStart = 0;  // ticks
  std::int64_t m_llEnd = 0;    // ticks
  int m_iWidth = 0;
  int m_iHeight = 0;
  std::vector<std::uint32_t> m_pixels;
};

}  // namespace plat
