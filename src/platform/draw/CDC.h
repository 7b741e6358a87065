// The class-library device context: a handle with the drawing calls as members.
// A CDC made by CreateCompatibleDC owns its handle; one attached from elsewhere
// (a window DC) is given back by whoever attached it.
#pragma once

#include <string>

#include "platform/draw/CGdiObject.h"

namespace plat {

// Drawing calls pass m_hDC to free functions in namespace plat, which do the work; the wrapper
// keeps just the handle and an ownership flag, so selected objects, colours and clip live behind
// the handle. The plat:: prefix is needed because a member of the same name hides the free
// function inside the class. Wrapper arguments become raw handles on the way, and a null wrapper
// either becomes a null handle or ends the call early. Copying is deleted because two copies could
// both delete one handle.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC() {
    if (m_owned) DeleteDC();
  }

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL CreateCompatibleDC(const CDC* reference) {
    Attach(plat::CreateCompatibleDC(reference ? reference->m_hDC : nullptr));
    // Attach clears m_owned, so the flag has to be set after it; in the other order the destructor
    // would leave the new handle undeleted. After a failed creation the flag is true with a null
    // handle, which DeleteDC ignores.
    m_owned = true;
    return m_hDC ? TRUE : FALSE;
  }
  BOOL Attach(HDC hdc) {
    m_hDC = hdc;
    m_owned = false;
    return hdc ? TRUE : FALSE;
  }
  // The duty to delete the handle passes to the caller, since m_owned is cleared too.
  HDC Detach() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return h;
  }
  // Deletes the handle whether or not it is owned, so an explicit call also ends an attached one.
  // Detach empties the wrapper first, so the destructor finds nothing left to delete.
  BOOL DeleteDC() {
    if (!m_hDC) return FALSE;
    plat::DeleteDC(Detach());
    return TRUE;
  }

  // A null wrapper selects nothing and returns null, whereas the overload below passes even a null
  // handle on.
  HGDIOBJ SelectObject(const CGdiObject* object) { return object ? plat::SelectObject(m_hDC, object->m_hObject) : nullptr; }
  HGDIOBJ SelectObject(HGDIOBJ object) { return plat::SelectObject(m_hDC, object); }
  HGDIOBJ SelectStockObject(int index) { return plat::SelectObject(m_hDC, GetStockObject(index)); }
  HPALETTE SelectPalette(const CPalette* palette, BOOL background) {
    return palette ? plat::SelectPalette(m_hDC, *palette, background) : nullptr;
  }
  HPALETTE SelectPalette(HPALETTE palette, BOOL background) { return plat::SelectPalette(m_hDC, palette, background); }
  UINT RealizePalette() { return plat::RealizePalette(m_hDC); }
  int SaveDC() { return plat::SaveDC(m_hDC); }
  BOOL RestoreDC(int level) { return plat::RestoreDC(m_hDC, level); }
  int GetDeviceCaps(int index) const { return plat::GetDeviceCaps(m_hDC, index); }
  // A null region is passed on rather than refused; in GDI that removes the clip region.
  int SelectClipRgn(const CRgn* rgn) { return plat::SelectClipRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr); }
  int GetClipBox(RECT* rc) const { return plat::GetClipBox(m_hDC, rc); }

  COLORREF SetTextColor(COLORREF c) { return plat::SetTextColor(m_hDC, c); }
  COLORREF SetBkColor(COLORREF c) { return plat::SetBkColor(m_hDC, c); }
  int SetBkMode(int mode) { return plat::SetBkMode(m_hDC, mode); }
  int SetStretchBltMode(int mode) { return plat::SetStretchBltMode(m_hDC, mode); }
  int SetTextCharacterExtra(int extra) { return plat::SetTextCharacterExtra(m_hDC, extra); }

  BOOL BitBlt(int x, int y, int w, int h, const CDC* src, int sx, int sy, DWORD rop) {
    // A null source becomes a null handle, which suits raster operations that read no source, such
    // as a pattern fill.
    return plat::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, const CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return plat::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  COLORREF GetPixel(int x, int y) const { return plat::GetPixel(m_hDC, x, y); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return plat::SetPixel(m_hDC, x, y, c); }

  void FillRect(const RECT* rc, const CBrush* brush) { plat::FillRect(m_hDC, rc, brush ? HBRUSH(*brush) : nullptr); }
  void FillSolidRect(const RECT* rc, COLORREF c) { plat::FillSolidRect(m_hDC, rc, c); }
  void FillSolidRect(int x, int y, int w, int h, COLORREF c) {
    // Turns a size into edges: x 10, y 20, w 30, h 5 gives {10, 20, 40, 25}.
    const RECT rc{x, y, x + w, y + h};
    plat::FillSolidRect(m_hDC, &rc, c);
  }
  void FrameRect(const RECT* rc, const CBrush* brush) { plat::FrameRect(m_hDC, rc, brush ? HBRUSH(*brush) : nullptr); }
  void Draw3dRect(const RECT* rc, COLORREF topLeft, COLORREF bottomRight) { plat::Draw3dRect(m_hDC, rc, topLeft, bottomRight); }
  BOOL FrameRgn(const CRgn* rgn, const CBrush* brush, int w, int h) {
    return rgn && brush ? plat::FrameRgn(m_hDC, *rgn, *brush, w, h) : FALSE;
  }
  POINT MoveTo(int x, int y) {
    POINT old;
    plat::MoveToEx(m_hDC, x, y, &old);
    return old;
  }
  BOOL LineTo(int x, int y) { return plat::LineTo(m_hDC, x, y); }
  BOOL Rectangle(int l, int t, int r, int b) { return plat::Rectangle(m_hDC, l, t, r, b); }
  BOOL Ellipse(int l, int t, int r, int b) { return plat::Ellipse(m_hDC, l, t, r, b); }
  BOOL Polygon(const POINT* pts, int n) { return plat::Polygon(m_hDC, pts, n); }

  int DrawText(const std::wstring& text, RECT* rc, UINT format) {
    // The length is passed explicitly, so the text does not end at an embedded zero character.
    return plat::DrawTextW(m_hDC, text.c_str(), static_cast<int>(text.size()), rc, format);
  }
  BOOL TextOut(int x, int y, const std::wstring& text) {
    return plat::TextOutW(m_hDC, x, y, text.c_str(), static_cast<int>(text.size()));
  }
  SIZE GetTextExtent(const std::wstring& text) const {
    // Starts at zero, so a measuring call that writes nothing yields 0 x 0.
    SIZE s{};
    plat::GetTextExtentPoint32W(m_hDC, text.c_str(), static_cast<int>(text.size()), &s);
    return s;
  }
  BOOL GetTextMetrics(TEXTMETRICW* tm) const { return plat::GetTextMetricsW(m_hDC, tm); }
  BOOL GetCharWidth(UINT first, UINT last, int* widths) const { return plat::GetCharWidthW(m_hDC, first, last, widths); }

  HDC m_hDC = nullptr;

 private:
  bool m_owned = false;
};

}  // namespace plat
