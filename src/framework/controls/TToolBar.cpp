/*
 * A bar window whose background is tiled from the first frame of an animation. Create loads the
 * art and fixes the colour depth, SetHeight then sizes m_pSurface and the bar surfaces to match,
 * and OnPaint copies the first bar surface into m_pSurface, draws that and lets PaintContent add
 * to it. Create has to come before SetHeight for the surfaces to get the depth and colours of the
 * art. The bar is added to the main frame in OnCreate and removed in OnDestroy and the destructor.
 */
#include "framework/controls/TToolBar.h"

#include "framework/controls/ControlArt.h"
#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/FramePalette.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/Exceptions.h"
#include "platform/window/CWinThread.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

TToolBar::TToolBar() : m_pResources(GetResourceManager()) {}

TToolBar::~TToolBar() {
  // The window outlives this part of the object, so the bar leaves the band here too.
  if (auto* frame = dynamic_cast<TFrameWindow*>(plat::AfxGetMainWnd())) frame->RemoveBar(this);
  FreeSurfaces();
  ReleaseAnimation();
}

void TToolBar::ReleaseAnimation() {
  // m_stFirstFrame was set up from the animation's own buffers, so it is released before the
  // animation goes back to the manager.
  m_stFirstFrame.Release();
  if (m_pAnimation && m_pResources) m_pResources->ReleaseResource(m_pAnimation);
  m_pAnimation = nullptr;
}

BOOL TToolBar::CreateBar(plat::CWnd* parent, const std::wstring& animation) {
  if (!TWnd::Create(0, WS_CHILD, RECT{}, parent, 0)) return FALSE;
  return Create(animation);
}

int TToolBar::Create(const std::wstring& animation) {
  if (!m_pResources) return 0;
  const std::wstring name = animation == L"DEFAULT" ? L"ANI_COMPONENTS_MENUBUTTON" : animation;
  static constexpr ControlArtTraces kTraces{L"TToolBar::Create Failed.  No Animation Resource",
                                            L"TToolBar: Could not Load Frames", L"TToolBar: No Resource Data"};
  TResourceAnimation* art = LoadControlArt(m_pResources, name, kTraces);
  if (!art) return 0;
  // The old art is given up only once the new one has loaded, so a failed call leaves the bar as
  // it was.
  ReleaseAnimation();
  m_pAnimation = art;
  AnimationFrame& first = m_pAnimation->GetFrames()->front();
  m_stFirstFrame.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(first.m_info.data()), first.m_bits.data(), 0);
  m_stFirstFrame.m_iDepth = first.Header()->biBitCount;
  m_stFirstFrame.m_iRowBytes = first.m_nRowBytes;
  m_rcFrame = RECT{0, 0, first.m_nWidth, first.m_nHeight};
  m_iDepth = first.Header()->biBitCount;
  m_arrArtColours.clear();
  if (m_iDepth == 8) {
    const plat::BITMAPINFOHEADER& header = *first.Header();
    // In a bitmap header a colour count of 0 means the full 256 for 8 bits; larger counts are cut
    // to 256 as well.
    const std::size_t used = header.biClrUsed == 0 || header.biClrUsed > 256 ? 256 : header.biClrUsed;
    const std::size_t offset = header.biSize;
    m_arrArtColours.assign(256, plat::PALETTEENTRY{});
    // The table is also bounded by the stored header data. With a 40-byte header and 104 bytes in
    // m_info, 16 colours are read whatever the header claims, and the other entries stay zero.
    for (std::size_t i = 0; i < used && offset + (i + 1) * sizeof(plat::RGBQUAD) <= first.m_info.size(); ++i) {
      const auto* quad = reinterpret_cast<const plat::RGBQUAD*>(first.m_info.data() + offset) + i;
      m_arrArtColours[i] = plat::PALETTEENTRY{quad->rgbRed, quad->rgbGreen, quad->rgbBlue, 0};
    }
  }
  return 1;
}

void TToolBar::ShareArtColours(TBackDrop* surface) const {
  if (surface && surface->m_iDepth == 8 && !m_arrArtColours.empty()) surface->SetColorTable(m_arrArtColours.data());
}

void TToolBar::SetHeight(int height) {
  auto* frame = dynamic_cast<TFrameWindow*>(plat::AfxGetMainWnd());
  // With a main frame the bar takes the frame's maximum tracking width, not its present one, so it
  // need not be reallocated when the frame is widened.
  int width = frame ? frame->GetMaxTrackSize().cx : m_iWidth;
  if (!frame) {
    // Without the main frame the bar spans its parent.
    if (plat::CWnd* parent = GetParent()) {
      RECT rc;
      parent->GetClientRect(&rc);
      width = rc.right - rc.left;
    }
  }
  m_rcBar = RECT{0, 0, width, height};
  AllocBarSurfaces(width, height, m_crFill, TRUE);
  if (m_pSurface) m_pSurface->SetClipRect(nullptr);
}

BOOL TToolBar::AllocBarSurfaces(int width, int height, COLORREF fill, BOOL force) {
  if (!AllocSurface(width, height, fill, force, m_iDepth)) return FALSE;
  ShareArtColours(m_pSurface.get());
  m_rcBar = RECT{0, 0, width, height};
  CreateSurfaces(1, width, height);
  return TRUE;
}

// Replaces all bar surfaces, so pointers obtained from GetBarSurface before the call are no longer
// valid. Only surface 0 is tiled with the art, and only without a background source; the rest keep
// the fill colour.
void TToolBar::CreateSurfaces(int count, int width, int height) {
  FreeSurfaces();
  for (int i = 0; i < count; ++i) {
    m_arrSurfaces.push_back(std::make_unique<TBackDrop>(width, height, m_crFill, m_iDepth));
    ShareArtColours(m_arrSurfaces.back().get());
  }
  if (!m_pBackgroundSource && m_pAnimation && count > 0) MakeFrameSurface(0, 0);
}

void TToolBar::MakeFrameSurface(int frame, int index) {
  // A bad surface index is a caller's error and throws, while a missing animation or frame just
  // leaves the surface as it is.
  if (index < 0 || index >= static_cast<int>(m_arrSurfaces.size())) throw plat::CInvalidArgException();
  std::vector<AnimationFrame>* frames = m_pAnimation ? m_pAnimation->GetFrames() : nullptr;
  if (!frames || frame < 0 || frame >= static_cast<int>(frames->size())) return;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(frame)];
  if (!f.Header()) return;
  // Despite its name, m_stFirstFrame now describes the requested frame, and m_rcFrame follows it.
  m_stFirstFrame.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), 0);
  m_stFirstFrame.m_iDepth = f.Header()->biBitCount;
  m_stFirstFrame.m_iRowBytes = f.m_nRowBytes;
  m_rcFrame = RECT{0, 0, f.m_nWidth, f.m_nHeight};
  // The frame is first drawn opaque into a surface of its own size and the bar's depth, which is
  // then repeated across the bar surface.
  TBackDrop tile(f.m_nWidth, f.m_nHeight, m_crFill, m_iDepth);
  TBlitOptions opaque;
  opaque.m_iMode = TBlitOptions::kModeOpaque;
  opaque.m_iDepth = m_iDepth;
  tile.BlitFrame(0, 0, &m_stFirstFrame, &m_rcFrame, &opaque);
  TileBackDrop(m_arrSurfaces[static_cast<std::size_t>(index)].get(), &tile, 0);
}

void TToolBar::FreeSurfaces() { m_arrSurfaces.clear(); }

TBackDrop* TToolBar::GetBarSurface(int index) const {
  return index >= 0 && index < static_cast<int>(m_arrSurfaces.size()) ? m_arrSurfaces[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}

void TToolBar::SetBackground(TBackDrop* source) {
  // A non-null source also keeps CreateSurfaces from tiling the art later.
  m_pBackgroundSource = source;
  const int width = m_rcBar.right - m_rcBar.left;
  const int height = m_rcBar.bottom - m_rcBar.top;
  if (!m_pSurface && width > 0 && height > 0) m_pSurface = std::make_unique<TBackDrop>(width, height, m_crFill, 24);
  if (m_pSurface && source) m_pSurface->Blit(0, 0, source, &m_rcBar, nullptr);
  if (m_hWnd) Invalidate();
}

void TToolBar::PaintContent(plat::CDC*, const RECT&) {}

int TToolBar::OnCreate(plat::CREATESTRUCTW* cs) {
  // Returning -1 makes Windows abandon the creation, so a bar that failed is never added to the
  // frame.
  if (TWnd::OnCreate(cs) == -1) return -1;
  if (auto* frame = dynamic_cast<TFrameWindow*>(plat::AfxGetMainWnd())) frame->AddBar(this);
  return 0;
}

void TToolBar::OnDestroy() {
  if (auto* frame = dynamic_cast<TFrameWindow*>(plat::AfxGetMainWnd())) frame->RemoveBar(this);
  TWnd::OnDestroy();
}

void TToolBar::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  // Without bar surfaces nothing is drawn, but BeginPaint and EndPaint still validate the window;
  // otherwise WM_PAINT would keep coming.
  if (!m_arrSurfaces.empty()) {
    TBackDrop* background = m_arrSurfaces.front().get();
    if (m_pSurface) {
      TBlitOptions opaque;
      opaque.m_iMode = TBlitOptions::kModeOpaque;
      opaque.m_iDepth = m_pSurface->m_iDepth;
      const RECT all{0, 0, background->m_iWidth, background->m_iHeight};
      m_pSurface->Blit(0, 0, background, &all, &opaque);
    }
    m_pPalette = GetFramePalette();
    // The palette must be selected and realized before Draw for its colours to apply, and the old
    // one goes back before EndPaint releases the DC.
    const HPALETTE old = m_pPalette ? dc.SelectPalette(m_pPalette, FALSE) : nullptr;
    if (m_pPalette) dc.RealizePalette();
    if (m_pSurface) m_pSurface->Draw(&dc, 0, 0, m_pSurface->m_iWidth, m_pSurface->m_iHeight, 0, 0, m_pSurface->m_iWidth,
                                     m_pSurface->m_iHeight);
    PaintContent(&dc, m_rcBar);
    if (old) dc.SelectPalette(old, FALSE);
  }
  plat::EndPaint(m_hWnd, &ps);
}
