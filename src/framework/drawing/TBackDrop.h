// The framework's drawing surface: a bottom-up DIB of 8 or 24 bits with its
// header and colour table, clipped blits from other surfaces and from animation
// frames (opaque or colour-keyed, optionally mirrored), direct line and rectangle
// fills, and stretched drawing into a device context. Rectangles and rows are in
// the surface's own order: row 0 is the bottom line of the picture.
//
// Display mode (process-wide): on an 8-bit display surfaces use DIB_PAL_COLORS
// with the identity index table, otherwise DIB_RGB_COLORS with the shared RGB
// table, which each SetColorTableFrom replaces.
#pragma once

#include <memory>
#include <vector>

#include "framework/drawing/TBlitOptions.h"
#include "framework/drawing/TFrameImage.h"
#include "framework/drawing/TFrameSource.h"
#include "platform/core/RuntimeClass.h"
#include "platform/draw/CDC.h"

class TBackDrop : public plat::CObject {
 public:
  TBackDrop(int width, int height, COLORREF fill);
  TBackDrop(int width, int height, COLORREF fill, int depth);
  // A loaded surface showing the first frame of a picture resource (not owned).
  explicit TBackDrop(TFrameSource* source);
  ~TBackDrop() override;

  static void SetPaletteMode(bool paletteMode);
  static bool IsPaletteMode();
  static UINT GetColorUsage();
  static plat::RGBQUAD* GetSharedColorTable();  // 256 entries

  BOOL Create(int width, int height, COLORREF fill, int depth);
  void LoadFrames();
  void SetClipRect(const RECT* rc);
  void SetColorTableFrom(TBackDrop* source);
  void SetColorTable(const plat::PALETTEENTRY* entries);
  void Draw(plat::CDC* dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh);
  void VLine(int x, int yFrom, int yTo, COLORREF color);
  void HLine(int xFrom, int xTo, int y, COLORREF color);
  void FillRect(int x, int y, int width, int height, COLORREF color);

  // The rows of a rectangle given top down, counted from the bottom as the surface keeps them.
  RECT SurfaceRows(const RECT& topDown) const {
    return RECT{topDown.left, m_iHeight - topDown.bottom, topDown.right, m_iHeight - topDown.top};
  }

  // Copies the part of the source that lies under a rectangle given top down in the source's
  // coordinates into this surface, each pixel where it falls in that rectangle (a background
  // strip for a window of the rectangle's size).
  void BlitStrip(TBackDrop* source, RECT topDown, const TBlitOptions* options);

  virtual BOOL Blit(int x, int y, TBackDrop* source, const RECT* srcRect, const TBlitOptions* options);
  virtual BOOL BlitFrame(int x, int y, TFrameImage* source, const RECT* srcRect, const TBlitOptions* options);
  virtual plat::CBitmap* GetBitmap(plat::CDC* dc);
  virtual plat::CBitmap* GetMaskBitmap(plat::CDC* dc);
  virtual void CopySectionToBits();
  virtual BYTE* GetBits();
  virtual plat::BITMAPINFO* GetBitmapInfo();
  virtual const plat::PALETTEENTRY* GetColorTable();

  int m_iRowBytes = 0;
  int m_iDepth = 24;
  int m_iWidth = 0;
  int m_iHeight = 0;
  TFrameSource* m_pSource = nullptr;
  TBlitOptions m_DefaultOptions;
  RECT m_rcClip{};
  int m_iBorrowed = 0;
  BYTE* m_pBits = nullptr;
  plat::BITMAPINFO* m_pHeader = nullptr;
  BYTE* m_pSectionBits = nullptr;
  int m_iMaskKey = 0;
  int m_iMaskX = 0;
  int m_iMaskY = 0;

 private:
  void ReleaseAll();
  // A keyed 8-bit frame onto a 24-bit surface, pixel by pixel: a mask made through device
  // contexts would compare colours, and the frame's key is an index of its own table.
  BOOL BlitKeyedFrameTo24(int x, int y, const TFrameImage& source, const RECT& src, const TBlitOptions& o);
  // The shared clipping and mirroring of Blit and BlitFrame; false when nothing is left.
  bool ClipBlit(int& x, int& y, RECT& src, const TBlitOptions& options) const;
  // Cuts the source rectangle to a source of that size, moving the destination with it; false
  // when nothing is left.
  static bool ClipToSource(int& x, int& y, RECT& src, int sourceWidth, int sourceHeight);
  BOOL GdiBlit(int x, int y, plat::CBitmap* image, plat::CBitmap* mask, int sourceHeight, const RECT& src, int mode);
  void PutPixel(int x, int y, COLORREF color);

  std::vector<BYTE> m_header;  // owned header and colour table
  std::unique_ptr<plat::CBitmap> m_pBitmap;
  std::unique_ptr<plat::CBitmap> m_pMask;
};
