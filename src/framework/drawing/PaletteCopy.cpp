/*
 * Builds a fresh 256-entry palette through a zeroed LOGPALETTE buffer, so entries that the source
 * does not supply stay black.
 */
#include "framework/drawing/PaletteCopy.h"

#include <vector>

#include "platform/draw/GdiTypes.h"
#include "platform/window/PaintApi.h"

std::unique_ptr<plat::CPalette> CopyPalette(plat::CPalette* source) {
  // LOGPALETTE already contains one entry, so 255 more make room for 256.
  std::vector<BYTE> block(sizeof(plat::LOGPALETTE) + 255 * sizeof(plat::PALETTEENTRY));
  auto* lp = reinterpret_cast<plat::LOGPALETTE*>(block.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  if (source) {
    source->GetPaletteEntries(0, 256, lp->palPalEntry);
  } else {
    HDC screen = plat::GetDC(nullptr);
    plat::GetSystemPaletteEntries(screen, 0, 256, lp->palPalEntry);
    plat::ReleaseDC(nullptr, screen);
  }
  auto palette = std::make_unique<plat::CPalette>();
  palette->CreatePalette(lp);
  return palette;
}
