/*
 * Makes fonts and masks with GDI and tiles pictures through TBackDrop::Blit. TileBackDrop turns
 * whole surfaces into rectangles for TileBlit, which fills by doubling when AreaLandsWhole and its
 * other tests allow, and otherwise places the tiles one by one. Null surfaces and empty tiles end
 * a tiling call with nothing drawn.
 */
#include "framework/drawing/DrawingHelpers.h"

#include <algorithm>

#include "framework/drawing/TBackDrop.h"
#include "framework/text/TTextStyle.h"

void CreateScreenFont(plat::CFont* font, int pointSize, const std::wstring& face, int weight, BOOL italic) {
  const plat::LOGFONTW lf = MakeStyleLogFont(pointSize, face, weight, italic != FALSE, false, 0);
  if (font) font->CreateFontIndirect(&lf);
}

void CreateMaskBitmap(plat::CBitmap* bitmap, plat::CBitmap* mask, COLORREF color, int x, int y) {
  if (!bitmap || !mask || !bitmap->GetSafeHandle()) return;
  plat::BITMAP bm;
  bitmap->GetBitmap(&bm);
  mask->DeleteObject();
  mask->CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
  plat::CDC image, monochrome;
  image.CreateCompatibleDC(nullptr);
  monochrome.CreateCompatibleDC(nullptr);
  const int savedImage = image.SaveDC(), savedMask = monochrome.SaveDC();
  image.SelectObject(bitmap);
  monochrome.SelectObject(mask);
  // Colour 0 means look it up, so black is the key only when the pixel at x, y is black.
  if (color == 0) color = image.GetPixel(x, y);
  // Colour to monochrome: the background colour becomes white.
  image.SetBkColor(color);
  monochrome.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &image, 0, 0, plat::SRCCOPY);
  // Monochrome to colour: white (1) takes the background black, black takes the text white.
  image.SetBkColor(RGB(0, 0, 0));
  image.SetTextColor(RGB(255, 255, 255));
  // ANDing with black clears the key pixels; ANDing with white leaves the rest unchanged.
  image.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &monochrome, 0, 0, plat::SRCAND);
  // Restoring deselects both bitmaps, so the caller can select them into another context.
  image.RestoreDC(savedImage);
  monochrome.RestoreDC(savedMask);
}

namespace {

// Whether every blit into the area lands whole: inside the surface and its clip rectangle.
bool AreaLandsWhole(const TBackDrop& dest, const RECT& area) {
  const RECT& clip = dest.m_rcClip;
  return area.left >= std::max<LONG>(0, clip.left) && area.top >= std::max<LONG>(0, clip.top) &&
         area.right <= std::min<LONG>(dest.m_iWidth, clip.right) && area.bottom <= std::min<LONG>(dest.m_iHeight, clip.bottom);
}

}  // namespace

void TileBlit(TBackDrop* dest, const RECT& area, TBackDrop* source, const RECT& tile) {
  if (!dest || !source) return;
  const int w = tile.right - tile.left, h = tile.bottom - tile.top;
  if (w <= 0 || h <= 0) return;
  TBlitOptions options;
  options.m_iClip = 1;
  options.m_iDepth = source->m_iDepth;
  options.m_iMirror = 0;
  options.m_iMode = 0;
  const int aw = area.right - area.left, ah = area.bottom - area.top;
  if (aw <= 0 || ah <= 0) return;
  const bool tileWhole = tile.left >= 0 && tile.top >= 0 && tile.right <= source->m_iWidth && tile.bottom <= source->m_iHeight;
  // Doubling reads back what it has drawn, so a clipped copy would spread its gaps over the area.
  if (source != dest && tileWhole && AreaLandsWhole(*dest, area)) {
    // One copy from the source, then the filled part copied beside itself, doubling, first along
    // the row band and then down: the same pattern in a few blits, however small the tile.
    const int bandHeight = std::min(h, ah);
    RECT first{tile.left, tile.top, tile.left + std::min(w, aw), tile.top + bandHeight};
    dest->Blit(area.left, area.top, source, &first, &options);
    TBlitOptions own = options;
    // The later copies read the destination, whose depth may differ from the source's.
    own.m_iDepth = dest->m_iDepth;
    // With a tile 10 wide and an area 35 wide, filled goes 10, 20, 35; each copy starts on a tile
    // boundary, which keeps the pattern aligned.
    for (int filled = std::min(w, aw); filled < aw;) {
      const int n = std::min(filled, aw - filled);
      RECT piece{area.left, area.top, area.left + n, area.top + bandHeight};
      dest->Blit(area.left + filled, area.top, dest, &piece, &own);
      filled += n;
    }
    // The finished band is copied downwards the same way: height 8 in 20 gives 8, 16, 20.
    for (int filled = bandHeight; filled < ah;) {
      const int n = std::min(filled, ah - filled);
      RECT piece{area.left, area.top, area.right, area.top + n};
      dest->Blit(area.left, area.top + filled, dest, &piece, &own);
      filled += n;
    }
    return;
  }
  for (int x = area.left; x < area.right; x += w) {
    // The last column is cut to fit: width 10 in 35 gives 10, 10, 10, 5.
    const int cw = std::min(w, static_cast<int>(area.right - x));
    for (int y = area.top; y < area.bottom; y += h) {
      const int ch = std::min(h, static_cast<int>(area.bottom - y));
      RECT piece{tile.left, tile.top, tile.left + cw, tile.top + ch};
      dest->Blit(x, y, source, &piece, &options);
    }
  }
}

void TileBackDrop(TBackDrop* dest, TBackDrop* source, int firstRow) {
  if (!dest || !source) return;
  const RECT area{0, 0, dest->m_iWidth, dest->m_iHeight};
  // Skips the first firstRow rows: of 64 rows with firstRow 16, rows 16 to 63 are tiled. From
  // firstRow 64 on, the tile is empty and nothing is drawn.
  const RECT tile{0, firstRow, source->m_iWidth, source->m_iHeight};
  TileBlit(dest, area, source, tile);
}
