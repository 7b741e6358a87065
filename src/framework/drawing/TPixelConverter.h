// Converts rectangles between 8-, 24- and 32-bit pixel buffers: plain, scaled by
// 16.16 stepping, or reduced 2:1, with a 32,768-entry table that maps 5-5-5
// colours to the nearest of 256 palette entries. The text manager's
// anti-aliasing runs through it.
//
// Every conversion takes (destination rectangle, source origin or rectangle,
// destination bits, source bits, destination stride, source stride). Row r of a
// buffer starts at bits + r * stride, so a bottom-up picture is passed with its
// top row and a negative stride. The destination rectangle is clipped first.
#pragma once

#include <array>
#include <memory>

#include "platform/core/RuntimeClass.h"
#include "platform/draw/GdiTypes.h"

class TPixelConverter : public plat::CObject {
 public:
  TPixelConverter();
  ~TPixelConverter() override;

  // 256 entries; the flag bytes are cleared.
  void SetPalette(const plat::PALETTEENTRY* entries);
  // Builds the inverse table the first time in the process; later calls do nothing.
  void BuildInverseTable();
  void SetClipRect(const RECT& rc) { m_rcClip = rc; }
  const RECT& GetClipRect() const { return m_rcClip; }

  // Entry i: before the inverse table, the COLORREF (red, green, blue, 0); after,
  // the bytes (blue, green, red, 2) as one 32-bit value (a 32-bit pixel).
  DWORD GetPaletteEntry(int index) const { return m_palette[static_cast<std::size_t>(index & 0xFF)]; }
  // Entry i as a plain COLORREF, whichever form the entries are in.
  COLORREF GetPaletteColor(int index) const;
  BYTE InverseLookup(int index555) const { return Inverse()[static_cast<std::size_t>(index555 & 0x7FFF)]; }
  static const BYTE* Inverse();

  virtual void Convert32To8(const RECT& dst, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Convert32To24(const RECT& dst, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Reduce32To8(const RECT& dst, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void ScaleNearest32To8(const RECT& dst, const RECT& src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Scale8To32(const RECT& dst, const RECT& src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Scale32To32(const RECT& dst, const RECT& src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Copy32(const RECT& dst, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Scale24To32(const RECT& dst, const RECT& src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);
  virtual void Reduce32To24(const RECT& dst, POINT src, BYTE* dstBits, const BYTE* srcBits, int dstStride, int srcStride);

 private:
  // The clipped destination and the source origin moved by what was cut.
  bool Clip(RECT& dst, POINT& src) const;

  alignas(32) std::array<DWORD, 256> m_palette{};
  bool m_bEntriesSwapped = false;
  HPALETTE m_hPalette = nullptr;  // for the nearest-colour scaling
  RECT m_rcClip{-32768, -32768, 32767, 32767};
};
