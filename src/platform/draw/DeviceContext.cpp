/*
 * Keeps what drawing needs to know: the target surface, the offset to it, the clip and the
 * selected objects. Selected objects are stored as handles and looked up when used, so a lookup
 * can fail and each user handles that case. A memory DC finds its surface through the selected
 * bitmap, while the other kind draws on a surface that it is given and does not own. Save and
 * Restore copy the whole State, but leave the surface, origin, visible region and path alone.
 */
#include "platform/draw/DeviceContext.h"

#include "platform/draw/Gdi.h"

namespace plat {

namespace {

HBITMAP DefaultMonoBitmap() {
  // Created on first use and shared by memory DCs as their initial bitmap.
  static HBITMAP bitmap = static_cast<HBITMAP>(static_cast<void*>(
      RegisterGdiObject(std::make_unique<BitmapObject>(std::make_unique<Surface>(1, 1, 1, true), false), true)));
  return bitmap;
}

}  // namespace

DeviceContext* DcOf(HDC hdc) { return LookupGdiObjectAs<DeviceContext>(hdc); }

DeviceContext::DeviceContext() {
  m_state.bitmap = DefaultMonoBitmap();
  m_state.pen = static_cast<HPEN>(static_cast<void*>(GetStockObject(BLACK_PEN)));
  m_state.brush = static_cast<HBRUSH>(static_cast<void*>(GetStockObject(WHITE_BRUSH)));
  m_state.font = static_cast<HFONT>(static_cast<void*>(GetStockObject(SYSTEM_FONT)));
  m_state.palette = static_cast<HPALETTE>(static_cast<void*>(GetStockObject(DEFAULT_PALETTE)));
}

// The delegated constructor sets up a memory DC first, so the pen, brush, font and palette
// defaults stay, and the lines below replace just what differs.
DeviceContext::DeviceContext(Surface* surface, POINT origin, std::optional<Region> visible) : DeviceContext() {
  m_memory = false;
  m_state.bitmap = nullptr;
  m_surface = surface;
  m_origin = origin;
  m_visible = std::move(visible);
}

DeviceContext::~DeviceContext() = default;

BitmapObject* DeviceContext::SelectedBitmapObject() {
  return m_memory ? LookupGdiObjectAs<BitmapObject>(m_state.bitmap) : nullptr;
}

Surface* DeviceContext::Target() {
  if (!m_memory) return m_surface;
  BitmapObject* b = SelectedBitmapObject();
  return b ? &b->GetSurface() : nullptr;
}

POINT DeviceContext::Offset() const {
  return POINT{m_origin.x + m_state.viewportOrigin.x, m_origin.y + m_state.viewportOrigin.y};
}

Region DeviceContext::Clip() {
  Surface* s = Target();
  if (!s) return Region();
  Region clip(RECT{0, 0, s->Width(), s->Height()});
  if (m_visible) clip = Region::Combine(clip, *m_visible, RGN_AND);
  if (m_state.clip) {
    Region app = *m_state.clip;
    // The selected clip is moved by the surface origin alone, not the viewport origin. With origin
    // (100, 50), a clip of (0, 0, 20, 20) becomes (100, 50, 120, 70). The shift is made on a copy,
    // so the stored clip stays in device coordinates.
    app.Offset(m_origin.x, m_origin.y);
    clip = Region::Combine(clip, app, RGN_AND);
  }
  return clip;
}

RECT DeviceContext::ClipBox() {
  RECT box = Clip().Box();
  const POINT o = Offset();
  return RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
}

int DeviceContext::Save() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level) {
  const int depth = static_cast<int>(m_saved.size());
  // Negative levels count back from the top. With three saved states, -1 gives 3 + -1 + 1 = 3, the
  // latest, and -3 gives 1, the oldest; 0 and -4 are refused below.
  const int target = level < 0 ? depth + level + 1 : level;
  if (target < 1 || target > depth) return false;
  m_state = m_saved[static_cast<std::size_t>(target - 1)];
  // Drops the restored state and those saved after it, so a level can be restored once.
  m_saved.resize(static_cast<std::size_t>(target - 1));
  return true;
}

PaletteObject* DeviceContext::Palette() const { return LookupGdiObjectAs<PaletteObject>(m_state.palette); }

COLORREF DeviceContext::ResolveColor(COLORREF color) const {
  if ((color >> 24) == 0x01) {
    const PaletteObject* pal = Palette();
    // The low 16 bits are the palette index: 0x01000005 reads entry 5. An index past the palette's
    // end gives black.
    const UINT i = color & 0xFFFF;
    if (pal && i < pal->m_entries.size()) {
      const PALETTEENTRY& e = pal->m_entries[i];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return 0;
  }
  return color & 0x00FFFFFF;
}

DWORD DeviceContext::ValueFor(COLORREF color) {
  Surface* s = Target();
  if (!s) return 0;
  return s->ValueOf(ResolveColor(color));
}

FontFace& DeviceContext::Face() {
  auto* f = LookupGdiObjectAs<FontObject>(m_state.font);
  // A font handle that no longer resolves falls back to the stock system font, which must exist
  // for the returned reference to be valid.
  if (!f) f = LookupGdiObjectAs<FontObject>(GetStockObject(SYSTEM_FONT));
  return f->Face();
}

}  // namespace plat
