// Fixtures shared by the drawing tests of the framework: the filter palette that
// every test in this binary builds the inverse table from (it is built once per
// process), and a picture resource stand-in.
#pragma once

#include <cstring>
#include <vector>

#include "framework/drawing/TFrameSource.h"
#include "platform/draw/Surface.h"

namespace drawtest {

// Entry 0 and 1 black (a tie), 5 pure red and 6 a red that shifts to the same 5 bits
// (a tie again), 7 green, 8 blue, 255 white, the rest a grey ramp.
inline std::vector<plat::PALETTEENTRY> FilterPalette() {
  std::vector<plat::PALETTEENTRY> p(256);
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = plat::PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
  p[0] = p[1] = plat::PALETTEENTRY{0, 0, 0, 0};
  p[5] = plat::PALETTEENTRY{255, 0, 0, 0};
  p[6] = plat::PALETTEENTRY{248, 0, 0, 0};
  p[7] = plat::PALETTEENTRY{0, 255, 0, 0};
  p[8] = plat::PALETTEENTRY{0, 0, 255, 0};
  p[255] = plat::PALETTEENTRY{255, 255, 255, 0};
  return p;
}

// One 8-bit frame, bottom-up, with the filter palette.
class FakeFrames : public TFrameSource {
 public:
  FakeFrames(int width, int height) : m_width(width), m_height(height), m_colors(FilterPalette()) {
    m_header.assign(40 + 1024, 0);
    auto* h = reinterpret_cast<plat::BITMAPINFOHEADER*>(m_header.data());
    *h = plat::BITMAPINFOHEADER{};
    h->biWidth = width;
    h->biHeight = height;
    h->biBitCount = 8;
    for (int i = 0; i < 256; ++i) {
      const auto& e = m_colors[static_cast<std::size_t>(i)];
      plat::RGBQUAD q{e.peBlue, e.peGreen, e.peRed, 0};
      std::memcpy(m_header.data() + 40 + 4 * i, &q, 4);
    }
    m_bits.assign(static_cast<std::size_t>(plat::Surface::StrideFor(width, 8)) * static_cast<std::size_t>(height), 0);
  }
  int GetErrorCode() const override { return m_error; }
  bool LoadFrames() override { return m_error == 0; }
  int GetFrameCount() const override { return 1; }
  int GetWidestRow() const override { return plat::Surface::StrideFor(m_width, 8); }
  int GetTallestFrame() const override { return m_height; }
  int GetBitsPerPixel() const override { return 8; }
  BYTE* GetFrameBits(int) override { return m_bits.data(); }
  plat::BITMAPINFO* GetFrameHeader(int) override { return reinterpret_cast<plat::BITMAPINFO*>(m_header.data()); }
  const plat::PALETTEENTRY* GetColors() const override { return m_colors.data(); }

  int m_error = 0;
  int m_width, m_height;
  std::vector<plat::PALETTEENTRY> m_colors;
  std::vector<BYTE> m_header;
  std::vector<BYTE> m_bits;
};

}  // namespace drawtest
