/*
 * Holds pixels either in a DIB section or in the first frame of a frame source, and copies between
 * such surfaces. Create builds the section at once; a surface loaded from a source borrows the
 * frame's memory until GetBitmap copies it into a section, after which GetBits returns the
 * section. A blit cuts its rectangle to the source, then to the clip rectangle, and goes on to the
 * 8-bit blitters, the keyed 24-bit loop or GDI, depending on both depths and the mode. The display
 * mode and the RGB table are shared by all surfaces.
 */
#include "framework/drawing/TBackDrop.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/TBlitter.h"
#include "framework/text/TTextManager.h"
#include "framework/base/Trace.h"

namespace {

// Read afresh at each create, draw and table change, while a header keeps the kind of table it was
// built with; settle the mode before the first surface is made.
bool g_paletteMode = false;
std::array<plat::RGBQUAD, 256> g_rgbTable{};

// Rounds a row up to whole 32-bit words, as DIBs require: 5 pixels of 24 bits give (120 + 31) / 8
// = 18, and clearing the low two bits leaves 16 for the 15 bytes used.
int RowBytesFor(int width, int depth) { return ((width * depth + 31) / 8) & ~3; }

}  // namespace

void TBackDrop::SetPaletteMode(bool paletteMode) { g_paletteMode = paletteMode; }
bool TBackDrop::IsPaletteMode() { return g_paletteMode; }
UINT TBackDrop::GetColorUsage() { return g_paletteMode ? plat::DIB_PAL_COLORS : plat::DIB_RGB_COLORS; }
plat::RGBQUAD* TBackDrop::GetSharedColorTable() { return g_rgbTable.data(); }

TBackDrop::TBackDrop(int width, int height, COLORREF fill) : TBackDrop(width, height, fill, 24) {}

TBackDrop::TBackDrop(int width, int height, COLORREF fill, int depth) { Create(width, height, fill, depth); }

TBackDrop::TBackDrop(TFrameSource* source) : m_pSource(source) { LoadFrames(); }

TBackDrop::~TBackDrop() { ReleaseAll(); }

// The section's pixels belong to the bitmap, so m_pSectionBits is cleared together with it.
// m_pSource stays, and borrowed bits and header are only forgotten, never freed.
void TBackDrop::ReleaseAll() {
  m_pMask.reset();
  m_pBitmap.reset();
  m_pSectionBits = nullptr;
  m_header.clear();
  m_pHeader = nullptr;
  m_pBits = nullptr;
}

BOOL TBackDrop::Create(int width, int height, COLORREF fill, int depth) {
  ReleaseAll();
  width = width == 0 ? 1 : width;
  height = height == 0 ? 1 : height;
  m_iBorrowed = 0;
  m_iWidth = width;
  m_iHeight = height;
  m_iDepth = depth;
  m_iRowBytes = RowBytesFor(width, depth);
  // Palette mode stores 256 two-byte indices, RGB mode 256 four-byte colours; both follow the
  // 40-byte header. The identity indices are all zero until BuildIdentityTable has run.
  const std::size_t table = g_paletteMode ? 512 : 1024;
  m_header.assign(40 + table, 0);
  m_pHeader = reinterpret_cast<plat::BITMAPINFO*>(m_header.data());
  plat::BITMAPINFOHEADER& h = m_pHeader->bmiHeader;
  h = plat::BITMAPINFOHEADER{};
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = static_cast<WORD>(depth);
  h.biSizeImage = static_cast<DWORD>(m_iRowBytes) * static_cast<DWORD>(height);
  if (g_paletteMode) std::memcpy(m_header.data() + 40, GetIdentityTable(), 512);
  else std::memcpy(m_header.data() + 40, g_rgbTable.data(), 1024);
  plat::CDC memory;
  memory.CreateCompatibleDC(nullptr);
  // ReleaseAll has left m_pBits null, so GetBitmap only creates the section here and copies
  // nothing into it.
  if (!GetBitmap(&memory)) return FALSE;
  BYTE* bits = GetBits();
  if (depth == 24) {
    std::memset(m_header.data() + 40, 0, 4);
    COLORREF rgb = fill;
    // A fill with an empty top byte is a palette index, not a colour: 5 looks up entry 5 in the
    // text manager, or gives black without one. A set top byte marks a direct colour, so
    // 0x020000FF fills with red.
    if ((fill & 0xFF000000u) == 0) {
      TTextManager* tm = GetTextManager();
      rgb = tm ? tm->GetPaletteColor(static_cast<int>(fill & 0xFF)) : 0;
    }
    for (int y = 0; y < height; ++y) {
      BYTE* row = bits + static_cast<std::ptrdiff_t>(y) * m_iRowBytes;
      for (int x = 0; x < width; ++x) {
        row[x * 3] = GetBValue(rgb);
        row[x * 3 + 1] = GetGValue(rgb);
        row[x * 3 + 2] = GetRValue(rgb);
      }
      // Clears the padding after the last pixel, so every byte of the section has a defined value.
      std::memset(row + width * 3, 0, static_cast<std::size_t>(m_iRowBytes - width * 3));
    }
  } else if (depth == 8) {
    std::memset(bits, static_cast<int>(fill & 0xFF), h.biSizeImage);
  }
  m_rcClip = RECT{0, 0, width, height};
  return TRUE;
}

void TBackDrop::LoadFrames() {
  if (!m_pSource || m_pSource->GetErrorCode() != 0) return;
  if (!m_pSource->LoadFrames()) {
    TraceError(L"TBackDrop: Could not Load Frames- %d", m_pSource->GetErrorCode());
    return;
  }
  // ReleaseAll comes only after all the checks, so a source that fails to load leaves the surface
  // as it was.
  if (m_pSource->GetFrameCount() < 1) return;
  ReleaseAll();
  m_iWidth = m_pSource->GetWidestRow();
  m_iHeight = m_pSource->GetTallestFrame();
  m_iDepth = m_pSource->GetBitsPerPixel();
  m_iRowBytes = m_iWidth;
  // Bits and header now point into the source's frame. The source must stay alive as long as this
  // surface uses them, and changing the header's colours changes the source's own header.
  m_pBits = m_pSource->GetFrameBits(0);
  m_pHeader = m_pSource->GetFrameHeader(0);
  m_iBorrowed = 1;
  m_rcClip = RECT{0, 0, m_iWidth, m_iHeight};
}

void TBackDrop::SetClipRect(const RECT* rc) { m_rcClip = rc ? *rc : RECT{0, 0, m_iWidth, m_iHeight}; }

void TBackDrop::SetColorTableFrom(TBackDrop* source) {
  if (!source || !source->m_pSource || g_paletteMode || !m_pHeader) return;
  const plat::PALETTEENTRY* colors = source->m_pSource->GetColors();
  if (!colors) return;
  // PALETTEENTRY runs red, green, blue and RGBQUAD blue, green, red, hence the field-by-field
  // copy. Since the table is shared, surfaces created later in RGB mode start with these colours
  // as well.
  for (int i = 0; i < 256; ++i)
    g_rgbTable[static_cast<std::size_t>(i)] = plat::RGBQUAD{colors[i].peBlue, colors[i].peGreen, colors[i].peRed, colors[i].peFlags};
  std::memcpy(m_pHeader->bmiColors, g_rgbTable.data(), 1024);
  if (m_pBitmap) {
    plat::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // SetDIBColorTable works on the section selected into the device context; changing the header
    // alone would not recolour a section that already exists.
    memory.SelectObject(m_pBitmap.get());
    plat::SetDIBColorTable(memory, 0, 256, g_rgbTable.data());
  }
}

void TBackDrop::SetColorTable(const plat::PALETTEENTRY* entries) {
  // In palette mode the header has room for 512 bytes of indices only, and the 256 RGBQUADs
  // written below would run past its end.
  if (!entries || !m_pHeader || g_paletteMode) return;
  for (int i = 0; i < 256; ++i)
    m_pHeader->bmiColors[i] = plat::RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  if (m_pBitmap) {
    plat::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(m_pBitmap.get());
    plat::SetDIBColorTable(memory, 0, 256, m_pHeader->bmiColors);
  }
}

void TBackDrop::Draw(plat::CDC* dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh) {
  // Once a section exists it holds the current picture, since blits and pixel writes go there; the
  // borrowed bits may be older.
  BYTE* bits = m_pSectionBits ? m_pSectionBits : m_pBits;
  if (!dc || !bits || !m_pHeader) return;
  dc->SetStretchBltMode(plat::HALFTONE);
  plat::StretchDIBits(*dc, x, y, width, height, sx, sy, sw, sh, bits, m_pHeader, GetColorUsage(), plat::SRCCOPY);
}

void TBackDrop::PutPixel(int x, int y, COLORREF color) {
  BYTE* bits = GetBits();
  // The bounds are those of the surface, not of m_rcClip, so lines and fills ignore the clip
  // rectangle.
  if (!bits || x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
  BYTE* p = bits + static_cast<std::ptrdiff_t>(y) * m_iRowBytes;
  if (m_iDepth == 8) {
    p[x] = static_cast<BYTE>(color & 0xFF);
  } else if (m_iDepth == 24) {
    // Here a colour is taken as direct RGB even when its top byte is empty, unlike the fill in
    // Create: 5 writes a red value of 5 rather than palette entry 5.
    p[x * 3] = static_cast<BYTE>((color >> 16) & 0xFF);
    p[x * 3 + 1] = static_cast<BYTE>((color >> 8) & 0xFF);
    p[x * 3 + 2] = static_cast<BYTE>(color & 0xFF);
  }
}

void TBackDrop::VLine(int x, int yFrom, int yTo, COLORREF color) {
  for (int y = yFrom; y < yTo; ++y) PutPixel(x, y, color);
}

void TBackDrop::HLine(int xFrom, int xTo, int y, COLORREF color) {
  for (int x = xFrom; x < xTo; ++x) PutPixel(x, y, color);
}

void TBackDrop::FillRect(int x, int y, int width, int height, COLORREF color) {
  for (int r = y; r < y + height; ++r) HLine(x, x + width, r, color);
}

bool TBackDrop::ClipBlit(int& x, int& y, RECT& src, const TBlitOptions& o) const {
  // With clipping off only an empty rectangle is refused; the caller must then make sure that the
  // destination lies inside the surface.
  if (!o.m_iClip) return src.right > src.left && src.bottom > src.top;
  const RECT requested = src;
  const int w = src.right - src.left, h = src.bottom - src.top;
  const RECT dst{x, y, x + w, y + h};
  const RECT cut{std::max(dst.left, m_rcClip.left), std::max(dst.top, m_rcClip.top), std::min(dst.right, m_rcClip.right),
                 std::min(dst.bottom, m_rcClip.bottom)};
  if (cut.right <= cut.left || cut.bottom <= cut.top) return false;
  // Whatever the clip takes from an edge of the destination comes off the same edge of the source.
  // Columns 0 to 50 drawn at x = -10 with the clip starting at 0 become columns 10 to 50 drawn at
  // x = 0.
  src.left += cut.left - dst.left;
  src.top += cut.top - dst.top;
  src.right -= dst.right - cut.right;
  src.bottom -= dst.bottom - cut.bottom;
  x = cut.left;
  y = cut.top;
  // A mirrored blit shows the mirrored window of the requested source rectangle.
  const int W = requested.right - requested.left, H = requested.bottom - requested.top;
  // Mirroring swaps the side that was lost. In the same example l = 10, r = 50 and W = 50 give
  // columns 0 to 40; read backwards from 39, they put at x = 0 the pixel that the uncut mirrored
  // picture has there.
  if (o.m_iMirror & 1) {
    const LONG l = src.left - requested.left, r = src.right - requested.left;
    src.left = requested.left + W - r;
    src.right = requested.left + W - l;
  }
  if (o.m_iMirror & 2) {
    const LONG t = src.top - requested.top, b = src.bottom - requested.top;
    src.top = requested.top + H - b;
    src.bottom = requested.top + H - t;
  }
  return true;
}

bool TBackDrop::ClipToSource(int& x, int& y, RECT& src, int sourceWidth, int sourceHeight) {
  // A start before the source's edge moves the destination by the same amount, so the remaining
  // pixels keep their places: left = -3 at x = 20 becomes left = 0 at x = 23. Cutting the right or
  // bottom edge moves nothing.
  if (src.left < 0) {
    x -= src.left;
    src.left = 0;
  }
  if (src.top < 0) {
    y -= src.top;
    src.top = 0;
  }
  src.right = std::min<LONG>(src.right, sourceWidth);
  src.bottom = std::min<LONG>(src.bottom, sourceHeight);
  return src.right > src.left && src.bottom > src.top;
}

BOOL TBackDrop::GdiBlit(int x, int y, plat::CBitmap* image, plat::CBitmap* mask, int sourceHeight, const RECT& src,
                        int mode) {
  plat::CDC memory;
  memory.CreateCompatibleDC(nullptr);
  plat::CBitmap* own = GetBitmap(&memory);
  if (!own || !image || (mode == 1 && !mask)) return FALSE;
  plat::CDC dest, source;
  dest.CreateCompatibleDC(nullptr);
  source.CreateCompatibleDC(nullptr);
  dest.SelectObject(own);
  // Surface rows count from the bottom; device rows from the top.
  const int w = src.right - src.left, h = src.bottom - src.top;
  // Turns bottom-based rows into device rows: on a surface 100 high, 20 rows from y = 10 start at
  // device row 100 - 30 = 70.
  const int dy = m_iHeight - (y + h), sy = sourceHeight - src.bottom;
  if (mode == 1) {
    source.SelectObject(mask);
    // The AND clears the pixels that the image will cover and the OR then lays the image in. For
    // key pixels to keep the background, the mask must be white and the image black there, and the
    // order of the two steps matters.
    dest.BitBlt(x, dy, w, h, &source, src.left, sy, plat::SRCAND);
    source.SelectObject(image);
    dest.BitBlt(x, dy, w, h, &source, src.left, sy, plat::SRCPAINT);
  } else {
    source.SelectObject(image);
    dest.BitBlt(x, dy, w, h, &source, src.left, sy, plat::SRCCOPY);
  }
  return TRUE;
}

void TBackDrop::BlitStrip(TBackDrop* source, RECT src, const TBlitOptions* options) {
  if (!source) return;
  const int dx = std::max<LONG>(0, -src.left);
  const int dTop = std::max<LONG>(0, -src.top);
  src.left = std::max<LONG>(src.left, 0);
  src.top = std::max<LONG>(src.top, 0);
  src.right = std::min<LONG>(src.right, source->m_iWidth);
  src.bottom = std::min<LONG>(src.bottom, source->m_iHeight);
  if (src.right <= src.left || src.bottom <= src.top) return;
  // Rows count from the bottom in both surfaces.
  const int dy = m_iHeight - dTop - (src.bottom - src.top);
  const RECT rows = source->SurfaceRows(src);
  Blit(dx, dy, source, &rows, options);
}

BOOL TBackDrop::Blit(int x, int y, TBackDrop* source, const RECT* srcRect, const TBlitOptions* options) {
  if (!source || !srcRect) return FALSE;
  // Default options are masked, so a null options pointer gives a keyed blit, not a plain copy.
  const TBlitOptions& o = options ? *options : m_DefaultOptions;
  RECT src = *srcRect;
  // A rectangle clipped away completely counts as success; FALSE is kept for missing arguments and
  // blits that could not be done.
  if (!ClipToSource(x, y, src, source->m_iWidth, source->m_iHeight) || !ClipBlit(x, y, src, o)) return TRUE;
  if (m_iDepth != 8 || source->m_iDepth != 8) {
    plat::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    return GdiBlit(x, y, source->GetBitmap(&memory), o.m_iMode == 1 ? source->GetMaskBitmap(&memory) : nullptr,
                   source->m_iHeight, src, o.m_iMode);
  }
  BYTE* dst = GetBits();
  BYTE* from = source->GetBits();
  if (!dst || !from) return FALSE;
  const TBlitterSet& b = GetBlitters();
  TBlitOptions plain = o;
  plain.m_iMirror = 0;
  return (o.m_iMode == 1 ? b.pfnSurfaceMasked : b.pfnSurfaceOpaque)(dst, m_iRowBytes, 8, x, y, from, source->m_iRowBytes,
                                                                   src, plain);
}

BOOL TBackDrop::BlitFrame(int x, int y, TFrameImage* source, const RECT* srcRect, const TBlitOptions* options) {
  if (!source || !srcRect) return FALSE;
  const TBlitOptions& o = options ? *options : m_DefaultOptions;
  RECT src = *srcRect;
  const int width = source->m_pHeader ? source->m_pHeader->bmiHeader.biWidth : 0;
  const int height = source->m_pHeader ? std::abs(source->m_pHeader->bmiHeader.biHeight) : 0;
  if (!ClipToSource(x, y, src, width, height) || !ClipBlit(x, y, src, o)) return TRUE;
  // Must be tested before the general GDI path below, which would also accept this pair of depths.
  if (m_iDepth == 24 && source->m_iDepth == 8 && o.m_iMode == 1) return BlitKeyedFrameTo24(x, y, *source, src, o);
  if (m_iDepth != 8 || source->m_iDepth != 8) {
    plat::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    return GdiBlit(x, y, source->GetBitmap(&memory), o.m_iMode == 1 ? source->GetMaskBitmap(&memory) : nullptr, height,
                   src, o.m_iMode);
  }
  BYTE* dst = GetBits();
  if (!dst || !source->m_pBits) return FALSE;
  const TBlitterSet& b = GetBlitters();
  return (o.m_iMode == 1 ? b.pfnFrameMasked : b.pfnFrameOpaque)(dst, m_iRowBytes, 8, x, y, source->m_pBits,
                                                               source->m_iRowBytes, src, o);
}

BOOL TBackDrop::BlitKeyedFrameTo24(int x, int y, const TFrameImage& source, const RECT& src, const TBlitOptions& o) {
  BYTE* dst = GetBits();
  if (!dst || !source.m_pBits || !source.m_pHeader) return FALSE;
  const plat::BITMAPINFOHEADER& info = source.m_pHeader->bmiHeader;
  // A biClrUsed of 0 means a full table of 256 colours. Pixels with an index beyond a shorter
  // table are skipped like the key, so the table is not read past its end.
  const DWORD colours = info.biClrUsed && info.biClrUsed < 256 ? info.biClrUsed : 256;
  const plat::RGBQUAD* table = source.m_pHeader->bmiColors;
  // A key given in the options takes precedence over the frame's own.
  const BYTE key = o.m_pKey ? o.m_pKey[0] : static_cast<BYTE>(source.m_crKey);
  const bool backwards = (o.m_iMirror & TBlitOptions::kMirrorHorizontal) != 0;
  const bool upwards = (o.m_iMirror & TBlitOptions::kMirrorVertical) != 0;
  const int w = src.right - src.left, h = src.bottom - src.top;
  // Both keep their rows bottom first; every index but the key takes its colour from the
  // frame's own table.
  for (int r = 0; r < h; ++r) {
    const int sourceRow = upwards ? src.bottom - 1 - r : src.top + r;
    const BYTE* from = source.m_pBits + static_cast<std::ptrdiff_t>(sourceRow) * source.m_iRowBytes;
    BYTE* to = dst + static_cast<std::ptrdiff_t>(y + r) * m_iRowBytes + static_cast<std::ptrdiff_t>(x) * 3;
    for (int i = 0; i < w; ++i, to += 3) {
      // src.right is exclusive, so a backwards row over columns 10 to 14 starts at 13 and ends at
      // 10.
      const BYTE index = from[backwards ? src.right - 1 - i : src.left + i];
      if (index == key || index >= colours) continue;
      to[0] = table[index].rgbBlue;
      to[1] = table[index].rgbGreen;
      to[2] = table[index].rgbRed;
    }
  }
  return TRUE;
}

plat::CBitmap* TBackDrop::GetBitmap(plat::CDC* dc) {
  if (m_pBitmap) return m_pBitmap.get();
  if (!m_pHeader) return nullptr;
  void* bits = nullptr;
  // The section is made on first need and then kept. The device context matters for
  // DIB_PAL_COLORS, where the header's indices refer to its palette.
  HBITMAP h = plat::CreateDIBSection(dc ? dc->GetSafeHdc() : nullptr, m_pHeader, GetColorUsage(), &bits, nullptr, 0);
  if (!h) return nullptr;
  m_pBitmap = std::make_unique<plat::CBitmap>();
  m_pBitmap->Attach(static_cast<HGDIOBJ>(static_cast<void*>(h)));
  m_pSectionBits = static_cast<BYTE*>(bits);
  // From here on drawing goes to the copy; the source's frame changes only through
  // CopySectionToBits.
  if (m_pBits) std::memcpy(m_pSectionBits, m_pBits, static_cast<std::size_t>(m_iRowBytes) * static_cast<std::size_t>(m_iHeight));
  return m_pBitmap.get();
}

plat::CBitmap* TBackDrop::GetMaskBitmap(plat::CDC* dc) {
  plat::CBitmap* image = GetBitmap(dc);
  if (!image) return nullptr;
  // The mask is built once and kept until ReleaseAll, so later changes to the mask key, its
  // position or the picture do not reach it.
  if (!m_pMask) {
    m_pMask = std::make_unique<plat::CBitmap>();
    CreateMaskBitmap(image, m_pMask.get(), static_cast<COLORREF>(m_iMaskKey), m_iMaskX, m_iMaskY);
  }
  return m_pMask.get();
}

// Writes the section back into the borrowed frame, where other users of the same source see it. A
// biSizeImage of 0 is allowed for uncompressed DIBs, so the size is then worked out from the rows.
void TBackDrop::CopySectionToBits() {
  if (m_pSectionBits && m_pBits && m_pHeader)
    std::memcpy(m_pBits, m_pSectionBits, m_pHeader->bmiHeader.biSizeImage ? m_pHeader->bmiHeader.biSizeImage
                                                                          : static_cast<std::size_t>(m_iRowBytes) * static_cast<std::size_t>(m_iHeight));
}

BYTE* TBackDrop::GetBits() { return m_pSectionBits ? m_pSectionBits : m_pBits; }

plat::BITMAPINFO* TBackDrop::GetBitmapInfo() { return m_pHeader; }

const plat::PALETTEENTRY* TBackDrop::GetColorTable() { return m_pSource ? m_pSource->GetColors() : nullptr; }
