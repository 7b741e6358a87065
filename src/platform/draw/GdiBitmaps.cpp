// Bitmaps, DIB sections, pixels and the blit calls.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/draw/DibView.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PixelBlit.h"

namespace plat {

namespace {

// Handle types are unrelated pointers to the compiler, so the cast has to go through void*.
template <class H>
H As(HGDIOBJ o) {
  return static_cast<H>(static_cast<void*>(o));
}

// 16 bits per pixel is absent, so a DIB of that depth is refused by each caller of this check.
bool ValidDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// Hands the surface to a new bitmap object and returns its handle. CreateDIBSection passes dib as
// true; the device-dependent bitmaps pass false.
HBITMAP Register(std::unique_ptr<Surface> surface, bool dib) {
  return As<HBITMAP>(RegisterGdiObject(std::make_unique<BitmapObject>(std::move(surface), dib)));
}

}  // namespace

// A biClrUsed of zero, or one at or above the depth's maximum, means a full table. At 4 bits, 0
// gives 16, 10 gives 10 and 300 gives 16.
int DibColorCount(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const int full = 1 << h.biBitCount;
  return h.biClrUsed && static_cast<int>(h.biClrUsed) < full ? static_cast<int>(h.biClrUsed) : full;
}

// The table starts biSize bytes after the start of info, not at a fixed offset, because longer
// headers than the 40-byte one are accepted.
void LoadDibColorTable(Surface& surface, const BITMAPINFO* info, UINT usage, const DeviceContext* dc) {
  const int n = DibColorCount(info->bmiHeader);
  if (n == 0) return;
  const BYTE* table = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize;
  std::vector<RGBQUAD> colors(static_cast<std::size_t>(n));
  // Here the table holds 16-bit indices into the DC's selected palette instead of colours. Without
  // a DC or palette, or with an index past the palette's end, the entry keeps its initial value.
  if (usage == DIB_PAL_COLORS) {
    const PaletteObject* pal = dc ? dc->Palette() : nullptr;
    for (int i = 0; i < n; ++i) {
      WORD index;
      // Copied bytewise because the table's address need not be aligned for a WORD.
      std::memcpy(&index, table + 2 * i, 2);
      if (pal && index < pal->m_entries.size()) {
        const PALETTEENTRY& e = pal->m_entries[index];
        // The two structures order their channels differently: RGBQUAD starts with blue,
        // PALETTEENTRY with red.
        colors[static_cast<std::size_t>(i)] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
      }
    }
  } else {
    std::memcpy(colors.data(), table, static_cast<std::size_t>(n) * sizeof(RGBQUAD));
  }
  surface.SetColorTable(colors.data(), n);
}

// Wraps the caller's DIB memory in a Surface without allocating pixels, so bits must stay valid
// while the view is in use. The const is cast away because Surface takes a writable pointer; use
// the result as a source to read from. Null means a missing argument or a header that is not
// supported.
std::unique_ptr<Surface> DibSurfaceView(const BITMAPINFO* info, const void* bits, UINT usage, const DeviceContext* dc) {
  if (!info || !bits) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const bool standardFields = h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && h.biBitCount == 32);
  // The lower bound on biHeight also keeps the negation below from overflowing.
  if (h.biSize < 40 || !ValidDepth(h.biBitCount) || !standardFields || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biWidth > 65535 || h.biHeight > 65535 || h.biHeight < -65535)
    return nullptr;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto s = std::make_unique<Surface>(h.biWidth, height, h.biBitCount, h.biHeight < 0, const_cast<void*>(bits),
                                     Surface::StrideFor(h.biWidth, h.biBitCount));
  LoadDibColorTable(*s, info, usage, dc);
  return s;
}

// The out pointer is cleared first, so every failure leaves it null. On success it points into the
// surface's own pixels, which belong to the bitmap: it must not be freed by the caller or used
// after the bitmap is deleted. A negative biHeight makes the rows top-down. The section and offset
// arguments are ignored.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < 40 || !ValidDepth(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32767 ||
      h.biHeight > 32767 || h.biHeight < -32767 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
    return nullptr;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  auto s = std::make_unique<Surface>(h.biWidth, height, h.biBitCount, h.biHeight < 0);
  LoadDibColorTable(*s, info, usage, DcOf(hdc));
  // Taking the address before the move is fine, since moving the unique_ptr leaves the Surface
  // where it is.
  if (bits) *bits = s->Bits();
  return Register(std::move(s), true);
}

// An empty or negative size still yields a bitmap, 1 by 1 and monochrome, whereas CreateBitmap
// returns null for it.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (width <= 0 || height <= 0) return Register(std::make_unique<Surface>(1, 1, 1, true), false);
  // A memory DC holding a monochrome bitmap makes monochrome bitmaps, as the platform does.
  DeviceContext* dc = DcOf(hdc);
  if (dc && dc->IsMemoryDC()) {
    if (BitmapObject* b = dc->SelectedBitmapObject(); b && b->IsMonochromeDdb())
      return Register(std::make_unique<Surface>(width, height, 1, true), false);
  }
  // Colour bitmaps are 32 bits deep whatever depth the display reports.
  return Register(std::make_unique<Surface>(width, height, 32, true), false);
}

// Storage is either 1 or 32 bits per pixel; any requested depth other than 1 gets 32.
HBITMAP CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  const int bpp = bitsPerPixel == 1 ? 1 : 32;
  if (width <= 0 || height <= 0) return nullptr;
  auto s = std::make_unique<Surface>(width, height, bpp, true);
  if (bits) {
    // Device-dependent rows are padded to 2 bytes.
    const int srcStride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    // The source and the surface may pad rows differently, so the shorter of the two strides is
    // copied. A monochrome row 17 pixels wide takes (17 + 15) / 16 * 2 = 4 source bytes, one 16
    // pixels wide takes 2.
    const int copy = std::min(srcStride, s->Stride());
    for (int y = 0; y < height; ++y) std::memcpy(s->Row(y), static_cast<const BYTE*>(bits) + y * srcStride, static_cast<std::size_t>(copy));
  }
  return Register(std::move(s), false);
}

// Changes the table of the bitmap selected into the DC, without touching its pixel values, so
// existing pixels take on the new colours. Returns 0 if no bitmap is selected or it has no colour
// table.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  DeviceContext* dc = DcOf(hdc);
  BitmapObject* b = dc ? dc->SelectedBitmapObject() : nullptr;
  if (!b || !colors || !b->GetSurface().Indexed()) return 0;
  auto& table = b->GetSurface().ColorTable();
  UINT n = 0;
  // Stops at the end of the table: start 250 and count 10 on a 256-entry table sets 6 entries and
  // returns 6.
  for (; n < count && start + n < table.size(); ++n) table[start + n] = colors[n];
  return n;
}

// Mirrors SetDIBColorTable, with the same clamping; entries of colors beyond the returned count
// are left as they were.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  DeviceContext* dc = DcOf(hdc);
  BitmapObject* b = dc ? dc->SelectedBitmapObject() : nullptr;
  if (!b || !colors || !b->GetSurface().Indexed()) return 0;
  const auto& table = b->GetSurface().ColorTable();
  UINT n = 0;
  for (; n < count && start + n < table.size(); ++n) colors[n] = table[start + n];
  return n;
}

namespace {

// The rows `start` .. `start + lines` of a DIB buffer described by `info`, as a view in
// memory order, and the visual row of the bitmap each buffer row stands for.
struct ScanView {
  // Always created top-down, so that row i is the i-th row in the buffer. The buffer's real
  // direction is kept in topDown and applied by VisualRow.
  std::unique_ptr<Surface> view;
  bool topDown = false;
  // For a bottom-up buffer scan 0 is the lowest row: in a bitmap 100 high it maps to visual row
  // 99, and scan 99 to row 0.
  int VisualRow(const Surface& bitmap, int scan) const { return topDown ? scan : bitmap.Height() - 1 - scan; }
};

// Fails when the depth is unsupported, the header's width differs from the bitmap's, or too many
// lines are asked for. Of biHeight just the sign matters here; the number of rows comes from
// lines.
std::optional<ScanView> ScanLines(const BITMAPINFO* info, const void* bits, UINT lines, int width) {
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!ValidDepth(h.biBitCount) || h.biWidth != width || lines > 65535) return std::nullopt;
  ScanView v;
  v.topDown = h.biHeight < 0;
  v.view = std::make_unique<Surface>(width, static_cast<int>(lines), h.biBitCount, true, const_cast<void*>(bits),
                                     Surface::StrideFor(width, h.biBitCount));
  return v;
}

}  // namespace

// Works in up to three stages. A header with biBitCount 0 is a query: it is filled in from the
// bitmap and nothing else happens. Otherwise the colour table is supplied, and then, if bits is
// given, the rows are converted into the caller's format.
int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  Surface* s = SurfaceOf(bitmap);
  if (!s || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    h.biWidth = s->Width();
    h.biHeight = s->TopDown() ? -s->Height() : s->Height();
    h.biBitCount = static_cast<WORD>(s->BitsPerPixel());
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(s->ImageSize());
    return s->Height();
  }
  // An indexed request gets the bitmap's table when the depths agree.
  const int n = DibColorCount(h);
  if (n > 0 && s->Indexed() && s->BitsPerPixel() == h.biBitCount)
    std::copy(s->ColorTable().begin(), s->ColorTable().begin() + std::min<int>(n, static_cast<int>(s->ColorTable().size())), info->bmiColors);
  // Checked after the table copy, so a caller can fetch the colour table alone by passing null
  // bits.
  if (!bits) return s->Height();
  auto v = ScanLines(info, bits, lines, s->Width());
  if (!v) return 0;
  // The view needs the table that the caller will read the pixels with, as ValueOf picks values
  // against it. When the depths differ, that is whatever table the caller supplied.
  if (n > 0) v->view->SetColorTable(info->bmiColors, n);
  int done = 0;
  // Rows past the bitmap's end are not written: start 90 with 20 lines on a bitmap 100 high
  // returns 10.
  for (UINT i = 0; i < lines && start + i < static_cast<UINT>(s->Height()); ++i, ++done) {
    const int vy = v->VisualRow(*s, static_cast<int>(start + i));
    for (int x = 0; x < s->Width(); ++x) v->view->SetValue(x, static_cast<int>(i), v->view->ValueOf(s->ColorAt(x, vy)));
  }
  return done;
}

// The reverse of GetDIBits: each pixel goes from the buffer's format through a colour to the
// bitmap's own value, so the depths may differ. The DC serves to resolve palette indices and may
// be null for plain RGB tables.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  Surface* s = SurfaceOf(bitmap);
  if (!s || !info || !bits) return 0;
  auto v = ScanLines(info, bits, lines, s->Width());
  if (!v) return 0;
  LoadDibColorTable(*v->view, info, usage, DcOf(hdc));
  int done = 0;
  for (UINT i = 0; i < lines && start + i < static_cast<UINT>(s->Height()); ++i, ++done) {
    const int vy = v->VisualRow(*s, static_cast<int>(start + i));
    for (int x = 0; x < s->Width(); ++x) s->SetValue(x, vy, s->ValueOf(v->view->ColorAt(x, static_cast<int>(i))));
  }
  return done;
}

// The DC's offset turns the caller's coordinates into surface coordinates, in which the clip is
// tested too. A point outside the clip gives CLR_INVALID, not a colour.
COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = DcOf(hdc);
  Surface* s = dc ? dc->Target() : nullptr;
  if (!s) return CLR_INVALID;
  const POINT o = dc->Offset();
  if (!dc->Clip().Contains(x + o.x, y + o.y)) return CLR_INVALID;
  return s->ColorAt(x + o.x, y + o.y);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  Surface* s = dc ? dc->Target() : nullptr;
  if (!s) return CLR_INVALID;
  const POINT o = dc->Offset();
  if (!dc->Clip().Contains(x + o.x, y + o.y)) return CLR_INVALID;
  const DWORD v = dc->ValueFor(color);
  s->SetValue(x + o.x, y + o.y, v);
  // Returns the colour actually stored, which can differ from the requested one when the surface
  // cannot represent it exactly.
  return s->ColorOf(v);
}

namespace {

// Shared by BitBlt and StretchBlt. The source position is shifted to surface coordinates here,
// while the destination position is passed on unshifted along with its DC. A null source handle
// leaves info without a surface, as PatBlt does on purpose. The source's background colour and
// monochrome flag travel along because the pixels alone do not carry them.
bool BlitFromDc(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  DeviceContext* d = DcOf(dest);
  if (!d) return false;
  BlitSourceInfo info;
  if (DeviceContext* s = DcOf(src)) {
    info.surface = s->Target();
    BitmapObject* b = s->SelectedBitmapObject();
    info.monochromeDdb = b && b->IsMonochromeDdb();
    info.backColor = s->ResolveColor(s->Current().bkColor);
    const POINT o = s->Offset();
    sx += o.x;
    sy += o.y;
  }
  return BlitPixels(*d, x, y, w, h, info, sx, sy, sw, sh, rop);
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  return BlitFromDc(dest, x, y, width, height, src, sx, sy, width, height, rop) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  return BlitFromDc(dest, x, y, width, height, src, sx, sy, sw, sh, rop) ? TRUE : FALSE;
}

// Passes an empty source, for raster operations that combine just the brush and the destination.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* d = DcOf(hdc);
  return d && BlitPixels(*d, x, y, width, height, BlitSourceInfo{}, 0, 0, 0, 0, rop) ? TRUE : FALSE;
}

// The DIB is wrapped, not copied, for the duration of the blit. In a bottom-up picture 100 high,
// sy 10 with sh 20 becomes top row 100 - 10 - 20 = 70. Success returns the destination height
// without its sign, failure 0.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  DeviceContext* d = DcOf(hdc);
  if (!d) return 0;
  auto view = DibSurfaceView(info, bits, usage, d);
  if (!view) return 0;
  // For bottom-up pictures the source origin is the picture's lower-left corner.
  const int top = view->TopDown() ? sy : view->Height() - sy - sh;
  BlitSourceInfo src{view.get(), false, RGB(255, 255, 255)};
  return BlitPixels(*d, x, y, width, height, src, sx, top, sw, sh, rop) ? std::abs(height) : 0;
}

// An unscaled StretchDIBits: source and destination share one size. Success is reported as the
// caller's line count, not the height drawn.
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  return StretchDIBits(hdc, x, y, w, h, sx, sy, w, h, bits, info, usage, SRCCOPY) ? static_cast<int>(lines) : 0;
}

}  // namespace plat
