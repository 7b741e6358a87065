// Device contexts, stock objects, selection and drawing state.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/draw/DeviceContext.h"
#include "platform/draw/Gdi.h"

namespace plat {

namespace {

// Atomic so that drawing code may read them while the window system sets them. Width and height
// are stored separately, so a reader can see one changed before the other.
std::atomic<int> g_displayBits{32};
std::atomic<int> g_displayWidth{800};
std::atomic<int> g_displayHeight{600};

// The twenty static colours of the default palette.
std::vector<PALETTEENTRY> StaticColors() {
  // Row order is palette index order, since the entries are appended as listed.
  static const BYTE kColors[20][3] = {
      {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
      {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
      {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
      {0, 255, 255},   {255, 255, 255}};
  std::vector<PALETTEENTRY> entries;
  for (const auto& c : kColors) entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
  return entries;
}

// Under the platform's rules a positive height is the cell height and a negative one the character
// height. The name copy stops one short of LF_FACESIZE to leave room for the terminator.
LOGFONTW StockFont(LONG height, LONG weight, const wchar_t* face) {
  LOGFONTW lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Builds the object for one stock index, or null for an index that has no case here. Several font
// indices share a description, yet each gets its own object.
std::unique_ptr<GdiObject> MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH: return std::make_unique<BrushObject>(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return std::make_unique<BrushObject>(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return std::make_unique<BrushObject>(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return std::make_unique<BrushObject>(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return std::make_unique<BrushObject>(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return std::make_unique<BrushObject>(BS_NULL, 0);
    case WHITE_PEN: return std::make_unique<PenObject>(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return std::make_unique<PenObject>(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return std::make_unique<PenObject>(PS_NULL, 1, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return std::make_unique<FontObject>(StockFont(-13, FW_NORMAL, L"Courier New"));
    case DEFAULT_PALETTE: return std::make_unique<PaletteObject>(StaticColors());
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return std::make_unique<FontObject>(StockFont(16, FW_BOLD, L"MS Sans Serif"));
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return std::make_unique<FontObject>(StockFont(-11, FW_NORMAL, L"MS Sans Serif"));
    default: return nullptr;
  }
}

// Callers may pass handles as const void*, so const is dropped before the cast to the handle type.
template <class H>
H As(const void* o) {
  return static_cast<H>(const_cast<void*>(o));
}

}  // namespace

void SetDisplayBitsPerPixel(int bitsPerPixel) { g_displayBits = bitsPerPixel; }
int GetDisplayBitsPerPixel() { return g_displayBits; }
void SetDisplaySize(int width, int height) {
  g_displayWidth = width;
  g_displayHeight = height;
}

// All stock objects are made together on the first call, and call_once makes concurrent first
// callers wait until the array is filled. Later calls return the same handles, so they can be
// compared. An index outside 0 to 17 gives null.
HGDIOBJ GetStockObject(int index) {
  static std::array<HGDIOBJ, 18> stock{};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < 18; ++i) stock[static_cast<std::size_t>(i)] = RegisterGdiObject(MakeStock(i), true);
  });
  return index >= 0 && index < 18 ? stock[static_cast<std::size_t>(index)] : nullptr;
}

// The reference DC is not consulted; the new DC starts from the default state.
HDC CreateCompatibleDC(HDC) {
  return As<HDC>(RegisterGdiObject(std::make_unique<DeviceContext>()));
}

// The visible region is copied, so the caller may change or drop its own afterwards. The surface
// is kept by pointer and must outlive the DC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region* visible) {
  std::optional<Region> v;
  if (visible) v = *visible;
  return As<HDC>(RegisterGdiObject(std::make_unique<DeviceContext>(surface, origin, std::move(v))));
}

// Replaces the visible region with a copy; null lifts the restriction. The clip an application
// selects is separate state and stays as it was.
void SetSurfaceDCClip(HDC hdc, const Region* visible) {
  if (DeviceContext* dc = DcOf(hdc)) dc->SetVisible(visible ? std::optional<Region>(*visible) : std::nullopt);
}

void SetSurfaceDCOrigin(HDC hdc, POINT origin) {
  if (DeviceContext* dc = DcOf(hdc)) dc->SetOrigin(origin);
}

Surface* GetDCSurface(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->Target() : nullptr;
}

// The lookup makes sure the handle is a device context, so passing a brush or bitmap here returns
// FALSE and does not delete it.
BOOL DeleteDC(HDC hdc) { return DcOf(hdc) ? DeleteObject(hdc) : FALSE; }

int SaveDC(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int level) {
  DeviceContext* dc = DcOf(hdc);
  return dc && dc->Restore(level) ? TRUE : FALSE;
}

// The handle may be null or invalid: the answers then come from the display settings. The palette
// answers hinge on a depth of 8 bits or less, so at 8 bits SIZEPALETTE is 1 << 8 = 256, while at
// 32 bits it is 0 and NUMCOLORS is -1.
int GetDeviceCaps(HDC hdc, int index) {
  const int bits = g_displayBits;
  DeviceContext* dc = DcOf(hdc);
  switch (index) {
    case HORZRES: {
      // A window DC reports the size of its surface. A memory DC reports the display's size, not
      // that of its selected bitmap.
      Surface* s = dc && !dc->IsMemoryDC() ? dc->Target() : nullptr;
      return s ? s->Width() : g_displayWidth.load();
    }
    case VERTRES: {
      Surface* s = dc && !dc->IsMemoryDC() ? dc->Target() : nullptr;
      return s ? s->Height() : g_displayHeight.load();
    }
    case BITSPIXEL: return bits;
    case PLANES: return 1;
    case NUMCOLORS: return bits <= 8 ? 20 : -1;
    case RASTERCAPS: return bits <= 8 ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return bits <= 8 ? 1 << bits : 0;
    case NUMRESERVED: return bits <= 8 ? 20 : 0;
    case COLORRES: return bits <= 8 ? 18 : 24;
    default: return 0;
  }
}

// Puts the object into the matching slot of the DC's current state and returns the handle that was
// there, which the caller normally selects back later. Null means a bad handle, a bitmap offered
// to a DC that is not a memory DC, or a type not handled here; palettes go through SelectPalette.
HGDIOBJ SelectObject(HDC hdc, const void* handle) {
  DeviceContext* dc = DcOf(hdc);
  HGDIOBJ object = As<HGDIOBJ>(handle);
  GdiObject* o = LookupGdiObject(object);
  if (!dc || !o) return nullptr;
  DeviceContext::State& s = dc->Current();
  // Generic because each slot has its own handle type; both directions go through void*.
  auto swap = [object](auto& slot) {
    HGDIOBJ old = static_cast<HGDIOBJ>(static_cast<void*>(slot));
    slot = static_cast<std::remove_reference_t<decltype(slot)>>(static_cast<void*>(object));
    return old;
  };
  switch (o->ObjectType()) {
    case OBJ_PEN: return swap(s.pen);
    case OBJ_BRUSH: return swap(s.brush);
    case OBJ_FONT: return swap(s.font);
    case OBJ_BITMAP: return dc->IsMemoryDC() ? swap(s.bitmap) : nullptr;
    // A region is copied into the clip rather than held, so there is no old handle to return. The
    // result is the clip's kind as a number in a handle's type, and must not be used as an object.
    case OBJ_REGION: return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(hdc, As<HRGN>(object))));
    default: return nullptr;
  }
}

// Covers the object slots of the state. A clip region has no handle to return; GetClipRgn copies
// it instead.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return nullptr;
  const DeviceContext::State& s = dc->Current();
  switch (type) {
    case OBJ_PEN: return As<HGDIOBJ>(s.pen);
    case OBJ_BRUSH: return As<HGDIOBJ>(s.brush);
    case OBJ_FONT: return As<HGDIOBJ>(s.font);
    case OBJ_BITMAP: return As<HGDIOBJ>(s.bitmap);
    case OBJ_PAL: return As<HGDIOBJ>(s.palette);
    default: return nullptr;
  }
}

// Finds the object's real type by trying casts, then fills in the matching structure. When out is
// null or too small nothing is written, but the size of the structure is still returned, so a
// caller can ask first and allocate after.
int GetObject(const void* handle, int size, void* out) {
  GdiObject* o = LookupGdiObject(As<HGDIOBJ>(handle));
  if (!o) return 0;
  if (auto* b = dynamic_cast<BitmapObject*>(o)) {
    Surface& s = b->GetSurface();
    DIBSECTION ds;
    ds.dsBm.bmWidth = s.Width();
    ds.dsBm.bmHeight = s.Height();
    ds.dsBm.bmWidthBytes = s.Stride();
    ds.dsBm.bmBitsPixel = static_cast<WORD>(s.BitsPerPixel());
    // A pixel address is given for DIB sections alone; a null bmBits tells callers that the bitmap
    // is device-dependent.
    ds.dsBm.bmBits = b->IsDibSection() ? s.Bits() : nullptr;
    ds.dsBmih.biWidth = s.Width();
    ds.dsBmih.biHeight = s.TopDown() ? -s.Height() : s.Height();
    ds.dsBmih.biBitCount = static_cast<WORD>(s.BitsPerPixel());
    ds.dsBmih.biSizeImage = static_cast<DWORD>(s.ImageSize());
    ds.dsBmih.biClrUsed = static_cast<DWORD>(s.ColorTable().size());
    // A DIB section yields the longer structure when the caller's buffer has room for it. With a
    // smaller buffer, or a null one, it is treated like any other bitmap and BITMAP is the size
    // reported.
    if (out && b->IsDibSection() && size >= static_cast<int>(sizeof(DIBSECTION))) {
      std::memcpy(out, &ds, sizeof ds);
      return sizeof(DIBSECTION);
    }
    if (out && size >= static_cast<int>(sizeof(BITMAP))) {
      std::memcpy(out, &ds.dsBm, sizeof(BITMAP));
      return sizeof(BITMAP);
    }
    return sizeof(BITMAP);
  }
  if (auto* f = dynamic_cast<FontObject*>(o)) {
    if (out && size >= static_cast<int>(sizeof(LOGFONTW))) std::memcpy(out, &f->LogFont(), sizeof(LOGFONTW));
    return sizeof(LOGFONTW);
  }
  if (auto* br = dynamic_cast<BrushObject*>(o)) {
    LOGBRUSH lb{br->m_style, br->m_color, 0};
    if (out && size >= static_cast<int>(sizeof lb)) std::memcpy(out, &lb, sizeof lb);
    return sizeof lb;
  }
  if (auto* p = dynamic_cast<PaletteObject*>(o)) {
    // For a palette the answer is its entry count as a 16-bit number, not the entries;
    // GetPaletteEntries fetches those.
    const WORD n = static_cast<WORD>(p->m_entries.size());
    if (out && size >= 2) std::memcpy(out, &n, 2);
    return 2;
  }
  return 0;
}

// Generates setters that share one contract: store the value unchecked in the DC's current state
// and return the previous one. An invalid DC gives the type's zero value and changes nothing.
#define ORV_DC_SETTER(Name, Type, field)         \
  Type Name(HDC hdc, Type value) {               \
    DeviceContext* dc = DcOf(hdc);               \
    if (!dc) return Type{};                      \
    const Type old = dc->Current().field;        \
    dc->Current().field = value;                 \
    return old;                                  \
  }
ORV_DC_SETTER(SetTextColor, COLORREF, textColor)
ORV_DC_SETTER(SetBkColor, COLORREF, bkColor)
ORV_DC_SETTER(SetBkMode, int, bkMode)
ORV_DC_SETTER(SetStretchBltMode, int, stretchMode)
ORV_DC_SETTER(SetROP2, int, rop2)
ORV_DC_SETTER(SetTextCharacterExtra, int, charExtra)
ORV_DC_SETTER(SetPolyFillMode, int, polyFillMode)
#undef ORV_DC_SETTER

COLORREF GetTextColor(HDC hdc) { return DcOf(hdc) ? DcOf(hdc)->Current().textColor : CLR_INVALID; }
// An invalid DC gives CLR_INVALID, since 0 would be black. The integer getters below return 0
// instead.
COLORREF GetBkColor(HDC hdc) { return DcOf(hdc) ? DcOf(hdc)->Current().bkColor : CLR_INVALID; }
int GetBkMode(HDC hdc) { return DcOf(hdc) ? DcOf(hdc)->Current().bkMode : 0; }
int GetStretchBltMode(HDC hdc) { return DcOf(hdc) ? DcOf(hdc)->Current().stretchMode : 0; }
int GetTextCharacterExtra(HDC hdc) { return DcOf(hdc) ? DcOf(hdc)->Current().charExtra : 0; }

// The origin is replaced, not added to; old may be null when the caller has no need to restore it.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->Current().viewportOrigin;
  dc->Current().viewportOrigin = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->Current().viewportOrigin;
  return TRUE;
}

// Adds to the present origin and lets SetViewportOrgEx store it and report the old one: (10, 5)
// moved by (-3, 2) becomes (7, 7).
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const POINT o = dc->Current().viewportOrigin;
  return SetViewportOrgEx(hdc, o.x + dx, o.y + dy, old);
}

// Follows the same pattern as SetViewportOrgEx, but on the separate brush origin.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->Current().brushOrigin;
  dc->Current().brushOrigin = POINT{x, y};
  return TRUE;
}

// Clip regions are kept in device coordinates (without the viewport origin), as selected.
int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

// Combines a region into the DC's clip, where an unset clip means no restriction. The region is
// copied, so the caller keeps its handle and may delete it at once. The result is the kind of the
// DC's effective clip after the change, not of the region passed in.
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return ERROR;
  std::optional<Region>& clip = dc->Current().clip;
  const Region* r = RegionOf(rgn);
  if (!r) {
    // A missing region has a meaning for RGN_COPY alone, where it removes the clip; the other
    // modes need an operand.
    if (mode != RGN_COPY) return ERROR;
    clip.reset();
  } else if (mode == RGN_COPY || !clip) {
    // With no clip set, intersecting with everything leaves just the new region, so it is stored
    // directly. RGN_OR falls through both branches, as adding to everything changes nothing.
    if (mode == RGN_COPY || mode == RGN_AND) {
      clip = *r;
    } else if (mode != RGN_OR) {
      // The remaining modes need a real region to stand for everything, so the whole surface is
      // used, expressed relative to the DC's origin. With origin (10, 20) on a 200 by 100 surface
      // that is (-10, -20) to (190, 80). Excluding a rectangle then leaves the surface with a hole
      // in it.
      Surface* s = dc->Target();
      const Region all(RECT{-dc->Origin().x, -dc->Origin().y, (s ? s->Width() : 0) - dc->Origin().x,
                            (s ? s->Height() : 0) - dc->Origin().y});
      clip = Region::Combine(all, *r, mode);
    }
  } else {
    clip = Region::Combine(*clip, *r, mode);
  }
  return dc->Clip().Kind();
}

// The temporary region can be deleted right after the call because the clip holds a copy. On a DC
// without a clip the rectangle simply becomes the clip.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  HRGN r = CreateRectRgn(left, top, right, bottom);
  const int kind = ExtSelectClipRgn(hdc, r, RGN_AND);
  DeleteObject(r);
  return kind;
}

// On a DC without a clip the rectangle is cut out of the whole surface, by way of the RGN_DIFF
// case in ExtSelectClipRgn.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  HRGN r = CreateRectRgn(left, top, right, bottom);
  const int kind = ExtSelectClipRgn(hdc, r, RGN_DIFF);
  DeleteObject(r);
  return kind;
}

// Reports on the DC's effective clip, unlike GetClipRgn, which returns what was selected. ERROR
// means a bad DC or a null rectangle.
int GetClipBox(HDC hdc, RECT* rc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !rc) return ERROR;
  const Region clip = dc->Clip();
  *rc = dc->ClipBox();
  return clip.Kind();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DeviceContext* dc = DcOf(hdc);
  Region* r = RegionOf(rgn);
  if (!dc || !r) return -1;
  // Without a selected clip the caller's region is left untouched, so its contents mean something
  // only when 1 is returned.
  if (!dc->Current().clip) return 0;
  *r = *dc->Current().clip;
  return 1;
}

}  // namespace plat
