// The platform's drawing calls, over handles. Window DCs are made by the window
// system with CreateSurfaceDC; everything else follows the platform's rules.
#pragma once

#include <optional>

#include "platform/draw/GdiTypes.h"
#include "platform/draw/Region.h"
#include "platform/draw/RegionApi.h"
#include "platform/draw/Surface.h"

namespace plat {

// --- display facts (set by the window system; drawing reads them) -----------
void SetDisplayBitsPerPixel(int bitsPerPixel);  // 32 unless a palette display is asked for
int GetDisplayBitsPerPixel();
void SetDisplaySize(int width, int height);

// --- device contexts ---------------------------------------------------------
HDC CreateCompatibleDC(HDC reference);
// A DC over a surface that stays owned by the caller; (0, 0) maps to `origin` and
// drawing is clipped to `visible` (surface coordinates; null: the whole surface).
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region* visible);
void SetSurfaceDCClip(HDC hdc, const Region* visible);
void SetSurfaceDCOrigin(HDC hdc, POINT origin);
Surface* GetDCSurface(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int level);  // negative: relative to the newest saved state
int GetDeviceCaps(HDC hdc, int index);
// Any drawing-object handle; a region becomes the clip region (the result is then its kind).
HGDIOBJ SelectObject(HDC hdc, const void* object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
HGDIOBJ GetStockObject(int index);
int GetObject(const void* object, int size, void* out);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetROP2(HDC hdc, int mode);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);

// --- clipping ----------------------------------------------------------------
int SelectClipRgn(HDC hdc, HRGN rgn);  // device coordinates; null removes the clip
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* rc);
int GetClipRgn(HDC hdc, HRGN rgn);  // 1 with a clip, 0 without, -1 on error

// --- bitmaps -------------------------------------------------------------------
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
// The colour-table size a header declares (0 for 16 bits and more without a table).
int DibColorCount(const BITMAPINFOHEADER& header);

// --- blits ---------------------------------------------------------------------
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Source y counts from the picture's bottom for bottom-up pictures, as the platform does.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage);

// --- palettes ------------------------------------------------------------------
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);  // nothing to map on a true-colour display: 0
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
COLORREF GetNearestColor(HDC hdc, COLORREF color);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);

// --- brushes, pens, shapes -----------------------------------------------------
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HPEN CreatePen(int style, int width, COLORREF color);
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
// Changes the system colours (tests and the display settings).
void SetSysColor(int index, COLORREF color);

int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);
// Top and left edges in one colour, bottom and right in the other, one pixel wide.
void Draw3dRect(HDC hdc, const RECT* rc, COLORREF topLeft, COLORREF bottomRight);
void FillSolidRect(HDC hdc, const RECT* rc, COLORREF color);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* points, int count);
int SetPolyFillMode(HDC hdc, int mode);
// A triangle filled with the selected brush and no outline.
BOOL FillTriangle(HDC hdc, POINT a, POINT b, POINT c);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL PaintRgn(HDC hdc, HRGN rgn);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC hdc, HRGN rgn);

// --- paths ------------------------------------------------------------------------
// Between BeginPath and EndPath, MoveToEx, LineTo, Polyline and Polygon record figures.
BOOL BeginPath(HDC hdc);
BOOL EndPath(HDC hdc);
BOOL AbortPath(HDC hdc);
BOOL CloseFigure(HDC hdc);
// The finished path's area by the DC's fill mode, in device coordinates; the path is used up.
HRGN PathToRegion(HDC hdc);

}  // namespace plat
