/*
 * Copies the system palette into a palette object and intersects rectangles.
 */
#include "resources/AnimationHelpers.h"

#include <algorithm>
#include <vector>

#include "platform/draw/Gdi.h"

void CopySystemPalette(plat::CPalette* palette) {
  if (!palette) return;
  // LOGPALETTE already contains one entry, so 255 more make room for 256.
  std::vector<BYTE> block(sizeof(plat::LOGPALETTE) + 255 * sizeof(plat::PALETTEENTRY));
  auto* logical = reinterpret_cast<plat::LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  HDC screen = plat::CreateCompatibleDC(nullptr);
  plat::GetSystemPaletteEntries(screen, 0, 256, logical->palPalEntry);
  plat::DeleteDC(screen);
  palette->CreatePalette(logical);
}

// Rectangles that do not meet give an inverted result: spans 0 to 10 and 20 to 30 give left 20,
// right 10.
RECT IntersectRectangles(const RECT& a, const RECT& b) {
  RECT r;
  r.left = std::max(a.left, b.left);
  r.top = std::max(a.top, b.top);
  r.right = std::min(a.right, b.right);
  r.bottom = std::min(a.bottom, b.bottom);
  return r;
}
