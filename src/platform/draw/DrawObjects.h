// The small drawing objects a device context selects: bitmaps (device-dependent
// or DIB sections), solid pens and brushes, and logical palettes. Fonts live in
// FontObject.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/draw/GdiObject.h"
#include "platform/draw/Surface.h"

namespace plat {

class BitmapObject : public GdiObject {
 public:
  BitmapObject(std::unique_ptr<Surface> surface, bool dibSection)
      : m_surface(std::move(surface)), m_dibSection(dibSection) {}
  int ObjectType() const override { return OBJ_BITMAP; }
  Surface& GetSurface() { return *m_surface; }
  bool IsDibSection() const { return m_dibSection; }
  // A device-dependent monochrome bitmap: blits to and from colour take the
  // device context's text and background colours, as the platform does.
  bool IsMonochromeDdb() const { return !m_dibSection && m_surface->BitsPerPixel() == 1; }

 private:
  std::unique_ptr<Surface> m_surface;
  bool m_dibSection = false;
};

class PenObject : public GdiObject {
 public:
  PenObject(int style, int width, COLORREF color) : m_style(style), m_width(width < 1 ? 1 : width), m_color(color) {}
  int ObjectType() const override { return OBJ_PEN; }
  int m_style;
  int m_width;
  COLORREF m_color;
};

class BrushObject : public GdiObject {
 public:
  BrushObject(UINT style, COLORREF color) : m_style(style), m_color(color) {}
  int ObjectType() const override { return OBJ_BRUSH; }
  UINT m_style;
  COLORREF m_color;
};

class PaletteObject : public GdiObject {
 public:
  explicit PaletteObject(std::vector<PALETTEENTRY> entries) : m_entries(std::move(entries)) {}
  int ObjectType() const override { return OBJ_PAL; }
  // Nearest entry by RGB distance, lowest index among equals.
  UINT NearestIndex(COLORREF color) const;
  std::vector<PALETTEENTRY> m_entries;
};

Surface* SurfaceOf(HBITMAP bitmap);

}  // namespace plat
