/*
 * Builds GDI bitmaps from one borrowed frame on demand and keeps them until the next SetHeader or
 * Release. GetMaskBitmap goes through GetBitmap, so the mask is derived from the DIB section and
 * the key colour, and both are dropped together.
 */
#include "framework/drawing/TFrameImage.h"

#include <cstring>

#include "framework/drawing/DrawingHelpers.h"

void TFrameImage::SetHeader(plat::BITMAPINFO* header, BYTE* bits, COLORREF key) {
  Release();
  m_pHeader = header;
  m_pBits = bits;
  m_crKey = key;
  if (header) {
    m_iDepth = header->bmiHeader.biBitCount;
    m_iRowBytes = plat::Surface::StrideFor(header->bmiHeader.biWidth, m_iDepth);
  }
}

plat::CBitmap* TFrameImage::GetBitmap(plat::CDC* dc) {
  if (m_pBitmap) return m_pBitmap.get();
  if (!m_pHeader || !m_pBits) return nullptr;
  void* bits = nullptr;
  HBITMAP h = plat::CreateDIBSection(dc ? dc->GetSafeHdc() : nullptr, m_pHeader, plat::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!h) return nullptr;
  m_pBitmap = std::make_unique<plat::CBitmap>();
  m_pBitmap->Attach(static_cast<HGDIOBJ>(static_cast<void*>(h)));
  m_pSectionBits = static_cast<BYTE*>(bits);
  // A negative biHeight marks a top-down DIB, so the row count is its absolute value: -120 copies
  // 120 rows. The copy is a snapshot; later changes to m_pBits do not reach the section.
  const int height = m_pHeader->bmiHeader.biHeight < 0 ? -m_pHeader->bmiHeader.biHeight : m_pHeader->bmiHeader.biHeight;
  std::memcpy(m_pSectionBits, m_pBits, static_cast<std::size_t>(m_iRowBytes) * static_cast<std::size_t>(height));
  return m_pBitmap.get();
}

plat::CBitmap* TFrameImage::GetMaskBitmap(plat::CDC* dc) {
  plat::CBitmap* image = GetBitmap(dc);
  if (!image) return nullptr;
  if (!m_pMask) {
    m_pMask = std::make_unique<plat::CBitmap>();
    CreateMaskBitmap(image, m_pMask.get(), m_crKey, 0, 0);
  }
  return m_pMask.get();
}

void TFrameImage::Release() {
  m_pMask.reset();
  m_pBitmap.reset();
  m_pSectionBits = nullptr;
}
