/*
 * Finds the palette entry closest to a colour, and the surface behind a bitmap handle.
 */
#include "platform/draw/DrawObjects.h"

namespace plat {

UINT PaletteObject::NearestIndex(COLORREF color) const {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  UINT best = 0;
  // Exceeds the largest distance, 3 * 255 * 255 = 195075; an empty palette yields 0.
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const int dr = m_entries[i].peRed - r, dg = m_entries[i].peGreen - g, db = m_entries[i].peBlue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<UINT>(i);
    }
  }
  return best;
}

Surface* SurfaceOf(HBITMAP bitmap) {
  auto* b = LookupGdiObjectAs<BitmapObject>(bitmap);
  return b ? &b->GetSurface() : nullptr;
}

}  // namespace plat
