// The class-library wrappers of drawing objects: an owned handle, deleted with the
// wrapper unless detached. CPen, CBrush, CFont, CBitmap, CPalette and CRgn add
// their creation calls.
#pragma once

#include "platform/draw/Gdi.h"
#include "platform/draw/TextApi.h"

namespace plat {

// Holds one drawing-object handle and deletes it on destruction, on DeleteObject, or when Attach
// brings in another. The derived classes create a typed handle through a plat function and store
// it with AttachHandle, so creating again on the same wrapper deletes the former object first.
// Their conversion operators read it back with HandleAs, which lets a wrapper be passed where a
// raw handle is expected. Copying is deleted to keep a single owner for each handle.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() { DeleteObject(); }

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ object) {
    DeleteObject();
    m_hObject = object;
    return object ? TRUE : FALSE;
  }
  // The wrapper forgets the handle without deleting it, so the caller must delete it from then on.
  HGDIOBJ Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
  }
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach clears m_hObject before the deletion, so a second call, or the destructor afterwards,
    // returns early on null.
    plat::DeleteObject(Detach());
    return TRUE;
  }
  int GetObject(int size, void* out) const { return plat::GetObject(m_hObject, size, out); }

  HGDIOBJ m_hObject = nullptr;

 protected:
  template <class H>
  BOOL AttachHandle(H h) {
    // The handle kinds are distinct pointer types that do not convert to each other, so the cast
    // goes through void*. A null handle stays null, and Attach then returns FALSE.
    return Attach(static_cast<HGDIOBJ>(static_cast<void*>(h)));
  }
  template <class H>
  H HandleAs() const {
    // The reverse of AttachHandle. The type is not checked here: each derived class must ask for
    // the kind of handle that it creates.
    return static_cast<H>(static_cast<void*>(m_hObject));
  }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot return the result, so a failed creation shows as a null GetSafeHandle.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color) { return AttachHandle(plat::CreatePen(style, width, color)); }
  operator HPEN() const { return HandleAs<HPEN>(); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return AttachHandle(plat::CreateSolidBrush(color)); }
  operator HBRUSH() const { return HandleAs<HBRUSH>(); }
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* lf) { return AttachHandle(plat::CreateFontIndirectW(lf)); }
  int GetLogFont(LOGFONTW* lf) const { return GetObject(sizeof(LOGFONTW), lf); }
  operator HFONT() const { return HandleAs<HFONT>(); }
};

class CBitmap : public CGdiObject {
 public:
  BOOL CreateCompatibleBitmap(HDC dc, int width, int height) {
    return AttachHandle(plat::CreateCompatibleBitmap(dc, width, height));
  }
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits) {
    return AttachHandle(plat::CreateBitmap(width, height, planes, bpp, bits));
  }
  int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
  operator HBITMAP() const { return HandleAs<HBITMAP>(); }
};

class CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* lp) { return AttachHandle(plat::CreatePalette(lp)); }
  UINT GetNearestPaletteIndex(COLORREF color) const { return plat::GetNearestPaletteIndex(*this, color); }
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
    return plat::GetPaletteEntries(*this, start, count, entries);
  }
  operator HPALETTE() const { return HandleAs<HPALETTE>(); }
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int l, int t, int r, int b) { return AttachHandle(plat::CreateRectRgn(l, t, r, b)); }
  BOOL CreateEllipticRgn(int l, int t, int r, int b) { return AttachHandle(plat::CreateEllipticRgn(l, t, r, b)); }
  BOOL CreatePolygonRgn(const POINT* pts, int n, int mode) { return AttachHandle(plat::CreatePolygonRgn(pts, n, mode)); }
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    // The result goes into the region this wrapper already refers to; no new handle is attached,
    // so create a region here first. Null sources are passed on as null handles.
    return plat::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
  }
  BOOL PtInRegion(int x, int y) const { return plat::PtInRegion(*this, x, y); }
  operator HRGN() const { return HandleAs<HRGN>(); }
};

}  // namespace plat
