// One frame of an animation resource in memory: its size, the bits, the bitmap info with its
// colour table and the device bitmap made from them.
#pragma once

#include <memory>
#include <vector>

#include "platform/draw/CGdiObject.h"
#include "platform/draw/GdiTypes.h"

struct AnimationFrame {
  static constexpr DWORD kEmptyCost = 44;

  DWORD m_dwCost = kEmptyCost;
  int m_nWidth = 0;
  int m_nRowBytes = 0;  // width rounded up to a multiple of 4, whatever the bit depth
  int m_nHeight = 0;    // always positive
  plat::BITMAPFILEHEADER m_fileHeader;
  std::vector<BYTE> m_bits;
  std::unique_ptr<plat::CBitmap> m_pBitmap;
  std::vector<BYTE> m_info;  // BITMAPINFOHEADER and the colour table

  plat::BITMAPINFOHEADER* Header() {
    return m_info.size() >= sizeof(plat::BITMAPINFOHEADER) ? reinterpret_cast<plat::BITMAPINFOHEADER*>(m_info.data())
                                                           : nullptr;
  }
  const plat::BITMAPINFOHEADER* Header() const {
    return m_info.size() >= sizeof(plat::BITMAPINFOHEADER)
               ? reinterpret_cast<const plat::BITMAPINFOHEADER*>(m_info.data())
               : nullptr;
  }
  const plat::BITMAPINFO* Info() const {
    return m_info.empty() ? nullptr : reinterpret_cast<const plat::BITMAPINFO*>(m_info.data());
  }
  static int RowBytes(int width) { return ((width * 8 + 31) & ~31) / 8; }
};
