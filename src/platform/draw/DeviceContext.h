// A device context: where drawing goes (a memory DC's selected bitmap, or any
// surface with an origin and a visible region, which is how window DCs are
// made), the selected objects and the drawing state, with a save/restore stack.
//
// Coordinates: logical = device (one unit one pixel); device + viewport origin
// + surface origin = surface pixel.
#pragma once

#include <optional>
#include <vector>

#include "platform/draw/DrawObjects.h"
#include "platform/draw/FontObject.h"
#include "platform/draw/Region.h"

namespace plat {

class DeviceContext : public GdiObject {
 public:
  struct State {
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HPALETTE palette = nullptr;
    bool paletteBackground = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = 2;  // OPAQUE
    int charExtra = 0;
    int stretchMode = 1;  // BLACKONWHITE
    int rop2 = 13;        // R2_COPYPEN
    int polyFillMode = 1;  // ALTERNATE
    UINT textAlign = 0;
    POINT position;
    POINT viewportOrigin;
    POINT brushOrigin;
    std::optional<Region> clip;  // the selected clip region, in device coordinates
  };

  // A memory DC (its own 1 x 1 monochrome bitmap until another is selected).
  DeviceContext();
  // A DC over a surface owned by someone else, (0, 0) at `origin`, clipped to `visible`
  // (surface coordinates; none: the whole surface).
  DeviceContext(Surface* surface, POINT origin, std::optional<Region> visible);
  ~DeviceContext() override;

  int ObjectType() const override { return m_memory ? OBJ_MEMDC : OBJ_DC; }
  bool IsMemoryDC() const { return m_memory; }

  // Where drawing lands; null for a memory DC without a usable bitmap.
  Surface* Target();
  BitmapObject* SelectedBitmapObject();
  // Device-to-surface offset (origin + viewport origin).
  POINT Offset() const;
  // Everything drawing may touch, in surface coordinates.
  Region Clip();
  RECT ClipBox();

  State& Current() { return m_state; }
  const State& Current() const { return m_state; }
  int Save();
  bool Restore(int level);

  void SetSurface(Surface* surface) { m_surface = surface; }
  void SetOrigin(POINT origin) { m_origin = origin; }
  POINT Origin() const { return m_origin; }
  void SetVisible(std::optional<Region> visible) { m_visible = std::move(visible); }

  // A colour as a pixel value of the target: palette indices go through the
  // selected palette, palette-relative and plain colours take the nearest.
  COLORREF ResolveColor(COLORREF color) const;
  DWORD ValueFor(COLORREF color);

  FontFace& Face();
  PaletteObject* Palette() const;

  // A path being recorded (between BeginPath and EndPath) or finished: figures of
  // points in logical coordinates. Line calls add to it instead of drawing.
  struct Path {
    bool recording = false;
    bool finished = false;
    std::vector<std::vector<POINT>> figures;
  };
  Path& CurrentPath() { return m_path; }
  bool Recording() const { return m_path.recording; }

 private:
  bool m_memory = true;
  Surface* m_surface = nullptr;
  POINT m_origin;
  std::optional<Region> m_visible;
  State m_state;
  std::vector<State> m_saved;
  Path m_path;
};

DeviceContext* DcOf(HDC hdc);

}  // namespace plat
