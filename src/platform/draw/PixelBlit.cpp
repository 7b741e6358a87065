/*
 * Carries out a blit by the cheapest route that fits. BlitPixels turns negative sizes into mirror
 * flags, moves the rectangle by the device offset and cuts it to the clip region, then tries solid
 * fills, operations without a source, whole-row copies, a direct row walk and a column map, with a
 * pixel loop for what remains. Converter is set up once per blit from the device context's state
 * and maps source values to target values, which ApplyRop3 then combines with pattern and
 * destination. The source surface is dereferenced only after the operations that need none have
 * returned.
 */
#include "platform/draw/PixelBlit.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/draw/Gdi.h"

namespace plat {

// Frequent codes have a direct formula. For the others the code is read as a truth table: bit i
// holds the result for pattern = i & 4, source = i & 2, destination = i & 1. Code 0x88 has bits 3
// and 7 set, the two cases where source and destination are both 1, hence s & d. Inverting codes
// set bits above the pixel's depth, so callers mask the result.
DWORD ApplyRop3(BYTE code, DWORD p, DWORD s, DWORD d) {
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return ~0u;
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x33: return ~s;
    case 0x55: return ~d;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    // Keeps the destination where source bits are 1 and puts the pattern where they are 0.
    case 0xB8: return (s & d) | (~s & p);
    default: break;
  }
  DWORD r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    const DWORD mp = (i & 4) ? p : ~p, ms = (i & 2) ? s : ~s, md = (i & 1) ? d : ~d;
    r |= mp & ms & md;
  }
  return r;
}

namespace {

// Indexed surfaces must also share their colour table, or the same index would show another colour
// after a raw copy.
bool SameFormat(const Surface& a, const Surface& b) {
  return a.BitsPerPixel() == b.BitsPerPixel() && (!a.Indexed() || a.ColorTable() == b.ColorTable());
}

// The bits a pixel value may use: 0x0F at 4 bits per pixel, while 24 and 32 both keep three colour
// bytes and clear the fourth.
DWORD MaskFor(int bpp) { return bpp >= 24 ? 0x00FFFFFFu : ((1u << bpp) - 1u); }

// A pixel of 1, 3 or 4 bytes as the surfaces store it (true colour: blue in the lowest byte, the
// fourth byte unused and written as 0).
inline DWORD ReadPixel(const BYTE* p, int bytes) {
  if (bytes == 1) return p[0];
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16);
}

inline void WritePixel(BYTE* p, int bytes, DWORD value) {
  p[0] = static_cast<BYTE>(value);
  p[1] = static_cast<BYTE>(value >> 8);
  p[2] = static_cast<BYTE>(value >> 16);
  if (bytes == 4) p[3] = 0;
}

// Source pixel values to destination pixel values.
class Converter {
 public:
  // The order of the tests matters. The monochrome cases come first because their colours depend
  // on the device contexts, not on the surfaces' own formats; only then can equal formats pass
  // unchanged. When both sides are monochrome the bits are copied as they are.
  Converter(DeviceContext& dest, Surface& target, const BlitSourceInfo& src) : m_target(target), m_src(*src.surface) {
    BitmapObject* destBitmap = dest.SelectedBitmapObject();
    const bool destMono = destBitmap && destBitmap->IsMonochromeDdb();
    if (src.monochromeDdb && !destMono) {
      m_kind = Kind::Table;
      // Source bit 0 becomes the text colour and bit 1 the background colour.
      m_table = {dest.ValueFor(dest.Current().textColor), dest.ValueFor(dest.Current().bkColor)};
    } else if (destMono && !src.monochromeDdb) {
      m_kind = Kind::ToMono;
      m_monoKey = src.backColor & 0x00FFFFFF;
    } else if (SameFormat(m_src, target) || (src.monochromeDdb && destMono)) {
      m_kind = Kind::Same;
    } else if (m_src.Indexed()) {
      m_kind = Kind::Table;
      // The whole colour table is translated once here, so each pixel later costs one lookup.
      for (const RGBQUAD& q : m_src.ColorTable()) m_table.push_back(target.ValueOf(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)));
    } else {
      m_kind = target.Indexed() ? Kind::Cached : Kind::Direct;
    }
  }

  bool Identity() const { return m_kind == Kind::Same; }

  DWORD operator()(DWORD v) {
    switch (m_kind) {
      case Kind::Same: return v;
      // A value with no table entry becomes 0.
      case Kind::Table: return v < m_table.size() ? m_table[v] : 0;
      case Kind::ToMono: return (m_src.ColorOf(v) == m_monoKey) ? 1u : 0u;
      case Kind::Direct: return m_target.ValueOf(m_src.ColorOf(v));
      // Remembers the result for each source value, so a colour that repeats is converted once per
      // blit.
      case Kind::Cached: {
        auto it = m_cache.find(v);
        if (it != m_cache.end()) return it->second;
        const DWORD out = m_target.ValueOf(m_src.ColorOf(v));
        m_cache.emplace(v, out);
        return out;
      }
    }
    return v;
  }

 private:
  enum class Kind { Same, Table, ToMono, Direct, Cached };
  Kind m_kind = Kind::Same;
  Surface& m_target;
  const Surface& m_src;
  std::vector<DWORD> m_table;
  std::unordered_map<DWORD, DWORD> m_cache;
  COLORREF m_monoKey = 0;
};

}  // namespace

bool BlitPixels(DeviceContext& dest, int x, int y, int width, int height, const BlitSourceInfo& source, int sx,
                int sy, int sw, int sh, DWORD rop) {
  Surface* target = dest.Target();
  if (!target) return false;
  const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
  // Tells whether the source changes the result, by comparing truth table bits that differ only in
  // the source input. For 0xF0 the test is (0x3C ^ 0xF0) & 0x33 = 0, so no source is needed; for
  // 0xCC it is 0x33, so one is.
  const bool usesSource = (((code >> 2) ^ code) & 0x33) != 0;
  if (usesSource && !source.surface) return false;
  bool mirrorX = false, mirrorY = false;
  // A negative size runs from the given column or row backwards, that one included.
  if (width < 0) { x += width + 1; width = -width; mirrorX = !mirrorX; }
  if (height < 0) { y += height + 1; height = -height; mirrorY = !mirrorY; }
  // Negative sizes on both sides toggle the flag twice and cancel out. The start moves the same
  // way as for the destination: sx 10 with sw -4 becomes 7 with 4, columns 7 to 10.
  if (sw < 0) { sx += sw + 1; sw = -sw; mirrorX = !mirrorX; }
  if (sh < 0) { sy += sh + 1; sh = -sh; mirrorY = !mirrorY; }
  // Leaving here also keeps the scaling below from dividing by zero.
  if (width == 0 || height == 0) return true;
  if (usesSource && (sw == 0 || sh == 0)) return true;

  const POINT o = dest.Offset();
  const int dx0 = x + o.x, dy0 = y + o.y;
  // From here on coordinates are the target's own, and writes stay inside these rectangles.
  const Region area = Region::Combine(dest.Clip(), Region(RECT{dx0, dy0, dx0 + width, dy0 + height}), RGN_AND);
  if (area.IsEmpty()) return true;

  const int bpp = target->BitsPerPixel();
  const DWORD mask = MaskFor(bpp);
  // The pattern stays 0 when there is no brush or its style is BS_NULL.
  DWORD pattern = 0;
  if (auto* brush = LookupGdiObjectAs<BrushObject>(dest.Current().brush); brush && brush->m_style != BS_NULL) {
    pattern = dest.ValueFor(brush->m_color);
  }
  if (code == 0x00 || code == 0xFF) {
    // Black and white go through the device context's colour mapping, since on an indexed target
    // the raw values 0 and ~0 need not be those colours.
    const DWORD v = dest.ValueFor(code == 0x00 ? RGB(0, 0, 0) : RGB(255, 255, 255));
    for (const RECT& r : area.Rects())
      for (int py = r.top; py < r.bottom; ++py) target->FillSpan(r.left, r.right, py, v);
    return true;
  }
  if (!usesSource) {
    for (const RECT& r : area.Rects())
      for (int py = r.top; py < r.bottom; ++py)
        for (int px = r.left; px < r.right; ++px)
          target->SetValue(px, py, ApplyRop3(code, pattern, 0, target->Value(px, py)) & mask);
    return true;
  }

  const Surface& src = *source.surface;
  Converter convert(dest, *target, source);
  const bool scaled = sw != width || sh != height;
  // Averaging needs the HALFTONE mode and a source that is larger on at least one axis; otherwise
  // the nearest pixel is taken.
  const bool halftone = dest.Current().stretchMode == HALFTONE && (sw > width || sh > height) &&
                        !source.monochromeDdb && target->BitsPerPixel() != 1;
  auto sourceX = [&](int px) {
    const int i = px - dx0;
    // Rounds down to the nearest source column, with a 64-bit product against overflow. Reducing 8
    // columns to 4, i = 3 gives s = 6, or column sx + 1 when mirrored.
    const int s = scaled ? static_cast<int>(static_cast<long long>(i) * sw / width) : i;
    return mirrorX ? sx + sw - 1 - s : sx + s;
  };
  auto sourceY = [&](int py) {
    const int i = py - dy0;
    const int s = scaled ? static_cast<int>(static_cast<long long>(i) * sh / height) : i;
    return mirrorY ? sy + sh - 1 - s : sy + s;
  };

  // Plain copies between equal formats move whole rows.
  if (code == 0xCC && convert.Identity() && !scaled && !mirrorX && !mirrorY && bpp >= 8) {
    // Below 8 bits several pixels share a byte, so those depths are left to the pixel loop.
    const int bytes = bpp / 8;
    for (const RECT& r : area.Rects()) {
      const int srcLeft = sourceX(r.left), srcRight = srcLeft + (r.right - r.left);
      // Columns outside the source are cut off and their target pixels stay as they were. With
      // srcLeft -3, cl is 0 and writing starts at r.left + 3.
      const int cl = std::max(srcLeft, 0), cr = std::min(srcRight, src.Width());
      if (cr <= cl) continue;
      for (int py = r.top; py < r.bottom; ++py) {
        const int syy = sourceY(py);
        if (syy < 0 || syy >= src.Height()) continue;
        std::memcpy(target->Row(py) + (r.left + cl - srcLeft) * bytes, src.Row(syy) + cl * bytes,
                    static_cast<std::size_t>(cr - cl) * bytes);
      }
    }
    return true;
  }

  // Unscaled blits from an 8-bit or true-colour source to a true-colour target walk the rows
  // directly: the pixel-by-pixel path below costs two calls a pixel, which full-screen tiles pay
  // on every resize.
  const int srcBpp = src.BitsPerPixel();
  // Any raster operation that uses the source may come this way. A 16-bit source may not, because
  // ReadPixel handles only 1, 3 and 4 bytes.
  if (!scaled && !mirrorX && !mirrorY && bpp >= 24 && (srcBpp == 8 || srcBpp >= 24) && !source.monochromeDdb) {
    const int srcBytes = srcBpp / 8, destBytes = bpp / 8;
    for (const RECT& r : area.Rects()) {
      const int srcLeft = sourceX(r.left);
      const int cl = std::max(srcLeft, 0), cr = std::min(srcLeft + static_cast<int>(r.right - r.left), src.Width());
      if (cr <= cl) continue;
      for (int py = r.top; py < r.bottom; ++py) {
        const int syy = sourceY(py);
        if (syy < 0 || syy >= src.Height()) continue;
        const BYTE* from = src.Row(syy) + static_cast<std::ptrdiff_t>(cl) * srcBytes;
        BYTE* to = target->Row(py) + static_cast<std::ptrdiff_t>(r.left + cl - srcLeft) * destBytes;
        for (int i = cl; i < cr; ++i, from += srcBytes, to += destBytes) {
          const DWORD value = convert(ReadPixel(from, srcBytes));
          // The destination is read only when the operation combines with it.
          const DWORD out = code == 0xCC ? value : ApplyRop3(code, pattern, value, ReadPixel(to, destBytes));
          WritePixel(to, destBytes, out & mask);
        }
      }
    }
    return true;
  }

  // Scaled or mirrored copies between equal formats of whole bytes pick source pixels by a column map.
  const bool byColumns = code == 0xCC && convert.Identity() && !halftone && (bpp == 8 || bpp == 32);
  // Source column for each target column of the current rectangle, refilled for every rectangle.
  std::vector<int> columns;
  for (const RECT& r : area.Rects()) {
    if (byColumns) {
      columns.clear();
      // One column outside the source sends the whole rectangle to the pixel loop, which tests
      // each pixel.
      bool inside = true;
      for (int px = r.left; px < r.right; ++px) {
        const int sxx = sourceX(px);
        inside = inside && sxx >= 0 && sxx < src.Width();
        columns.push_back(sxx);
      }
      if (inside) {
        const int bytes = bpp / 8;
        int previous = -1;  // a row made from the same source row is copied from the one before
        for (int py = r.top; py < r.bottom; ++py) {
          const int syy = sourceY(py);
          if (syy < 0 || syy >= src.Height()) continue;
          const BYTE* srow = src.Row(syy);
          BYTE* drow = target->Row(py) + r.left * bytes;
          // sourceY runs in one direction, so target rows made from the same source row are
          // neighbours and row py - 1 is already finished.
          if (syy == previous && py > r.top) {
            std::memcpy(drow, target->Row(py - 1) + r.left * bytes, columns.size() * static_cast<std::size_t>(bytes));
            continue;
          }
          previous = syy;
          if (bytes == 1) {
            for (std::size_t i = 0; i < columns.size(); ++i) drow[i] = srow[columns[i]];
          } else {
            for (std::size_t i = 0; i < columns.size(); ++i) std::memcpy(drow + i * 4, srow + columns[i] * 4, 4);
          }
        }
        continue;
      }
    }
    for (int py = r.top; py < r.bottom; ++py) {
      const int syy = sourceY(py);
      for (int px = r.left; px < r.right; ++px) {
        DWORD value;
        if (halftone) {
          // Box filter: the mean colour of the source pixels that map onto this one.
          const int i = px - dx0, j = py - dy0;
          int x0 = static_cast<int>(static_cast<long long>(i) * sw / width);
          // At least one column is taken, even on an axis that is being enlarged. Reducing 10
          // columns to 4, i = 1 covers 10 / 4 = 2 up to 20 / 4 = 5, that is columns 2, 3 and 4.
          int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(i + 1) * sw / width));
          int y0 = static_cast<int>(static_cast<long long>(j) * sh / height);
          int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(j + 1) * sh / height));
          // Reflects the half-open range within the source: 2..5 of 10 columns becomes 5..8.
          if (mirrorX) { const int t = x0; x0 = sw - x1; x1 = sw - t; }
          if (mirrorY) { const int t = y0; y0 = sh - y1; y1 = sh - t; }
          int rs = 0, gs = 0, bs = 0, n = 0;
          for (int yy = sy + y0; yy < sy + y1; ++yy)
            for (int xx = sx + x0; xx < sx + x1; ++xx) {
              if (!src.Contains(xx, yy)) continue;
              const COLORREF c = src.ColorAt(xx, yy);
              rs += GetRValue(c);
              gs += GetGValue(c);
              bs += GetBValue(c);
              ++n;
            }
          // No source pixel falls under this one, so the target keeps its value.
          if (n == 0) continue;
          // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
          value = target->ValueOf(RGB((rs + n / 2) / n, (gs + n / 2) / n, (bs + n / 2) / n));
        } else {
          const int sxx = sourceX(px);
          if (!src.Contains(sxx, syy)) continue;
          value = convert(src.Value(sxx, syy));
        }
        const DWORD out = code == 0xCC ? value : ApplyRop3(code, pattern, value, target->Value(px, py));
        target->SetValue(px, py, out & mask);
      }
    }
  }
  return true;
}

}  // namespace plat
