// The source image of a blit from one animation frame: the frame's bits and
// header, borrowed, with a DIB-section bitmap and a transparency mask made from
// them on demand.
#pragma once

#include <memory>

#include "platform/core/RuntimeClass.h"
#include "platform/draw/CDC.h"

class TFrameImage : public plat::CObject {
 public:
  TFrameImage() = default;
  ~TFrameImage() override { Release(); }

  // Releases the bitmaps and keeps the new header (and the frame's bits).
  void SetHeader(plat::BITMAPINFO* header, BYTE* bits, COLORREF key);
  plat::CBitmap* GetBitmap(plat::CDC* dc);
  plat::CBitmap* GetMaskBitmap(plat::CDC* dc);
  void Release();

  BYTE* m_pBits = nullptr;
  int m_iDepth = 0;
  int m_iRowBytes = 0;
  COLORREF m_crKey = 0;
  plat::BITMAPINFO* m_pHeader = nullptr;
  BYTE* m_pSectionBits = nullptr;

 private:
  std::unique_ptr<plat::CBitmap> m_pBitmap;
  std::unique_ptr<plat::CBitmap> m_pMask;
};
