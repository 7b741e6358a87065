// Logical palettes. The display is true colour unless a palette display is asked
// for, so realising a palette maps nothing; indexed surfaces carry their own tables.
#include <algorithm>

#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace plat {

namespace {

PaletteObject* PaletteOf(HPALETTE h) { return LookupGdiObjectAs<PaletteObject>(h); }

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  // The caller's array must really hold palNumEntries entries, since that many are copied next.
  if (!palette || palette->palNumEntries == 0 || palette->palNumEntries > 1024) return nullptr;
  std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(static_cast<void*>(RegisterGdiObject(std::make_unique<PaletteObject>(std::move(entries)))));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
  DeviceContext* dc = DcOf(hdc);
  // Both handles are checked before anything changes, so a failed call keeps the old selection.
  if (!dc || !PaletteOf(palette)) return nullptr;
  HPALETTE old = dc->Current().palette;
  dc->Current().palette = palette;
  dc->Current().paletteBackground = forceBackground != FALSE;
  return old;
}

UINT RealizePalette(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  // Above 8 bits per pixel the result is 0; otherwise it is just the size of the selected palette.
  if (!dc || GetDisplayBitsPerPixel() > 8) return 0;
  const PaletteObject* pal = dc->Palette();
  return pal ? static_cast<UINT>(pal->m_entries.size()) : 0;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const PaletteObject* pal = PaletteOf(palette);
  // The failure value is all ones because 0 is a valid index.
  if (!pal || pal->m_entries.empty()) return 0xFFFFFFFFu;
  return pal->NearestIndex(color & 0x00FFFFFF);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  Surface* s = dc->Target();
  const COLORREF rgb = dc->ResolveColor(color);
  // The round trip through a pixel value gives the colour the surface can really hold.
  return s ? s->ColorOf(s->ValueOf(rgb)) : rgb;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteObject* pal = PaletteOf(palette);
  if (!pal) return 0;
  // A null buffer makes this a size query that ignores start and count.
  if (!entries) return static_cast<UINT>(pal->m_entries.size());
  UINT n = 0;
  // Stops at the palette's end: 16 entries with start 10 and count 20 copy 6.
  for (; n < count && start + n < pal->m_entries.size(); ++n) entries[n] = pal->m_entries[start + n];
  return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* pal = PaletteOf(palette);
  if (!pal || !entries) return 0;
  UINT n = 0;
  // Overwrites in place and does not grow the palette.
  for (; n < count && start + n < pal->m_entries.size(); ++n) pal->m_entries[start + n] = entries[n];
  return n;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries) {
  DeviceContext* dc = DcOf(hdc);
  const PaletteObject* pal = dc ? dc->Palette() : nullptr;
  if (!pal || !entries) return 0;
  UINT n = 0;
  // Treats the selected palette as 256 slots and zeroes those past its end, so 16 entries asked
  // for in full give 16 real and 240 empty ones.
  for (; n < count && start + n < 256; ++n)
    entries[n] = start + n < pal->m_entries.size() ? pal->m_entries[start + n] : PALETTEENTRY{};
  return n;
}

}  // namespace plat
