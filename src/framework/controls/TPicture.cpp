/*
 * Shows one frame of an animation resource in a child window, by way of an off-screen surface.
 * Loading picks the frame and allocates the surface at the frame's own size, rendering blits the
 * frame into that surface, and painting stretches the surface over the client area. A loaded
 * picture can also follow its frame's proportions or draw over a copy of the canvas behind it.
 * Mouse input goes to the parent as posted messages when a command number is set.
 */
#include "framework/controls/TPicture.h"

#include <algorithm>

#include "framework/controls/ControlArt.h"
#include "framework/windows/TCanvas.h"
#include "framework/windows/TDialog.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/windows/TPanel.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/PaintApi.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

TPicture::TPicture(int copyBackground) : m_iCopyBackground(copyBackground), m_pResources(GetResourceManager()) {
  m_stBlit.m_iMode = TBlitOptions::kModeMasked;
}

// The window goes first, and only then is the one animation reference this object holds given
// back.
TPicture::~TPicture() {
  DestroyWindow();
  if (m_pAnimation && m_pResources) m_pResources->ReleaseResource(m_pAnimation);
}

// Makes a blank picture: the surface is filled with the given colour, and Render does nothing
// until SetResource loads an animation. The zero command keeps it from sending mouse messages.
BOOL TPicture::Create(COLORREF fill, int left, int top, int right, int bottom, plat::CWnd* owner, TWnd* paletteSource,
                      int border, int keepAspect) {
  m_pOwner = owner;
  m_pPaletteSource = paletteSource;
  m_iKeepAspect = keepAspect;
  m_iCommand = 0;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (border ? WS_BORDER : 0);
  const BOOL ok = TWnd::Create(0, style, RECT{left, top, right, bottom}, owner, 0);
  AllocSurface(right - left, bottom - top, fill, TRUE, 8);
  return ok;
}

// The return value reports only whether the window was created; a failed load does not show in it.
BOOL TPicture::CreateFromResource(const std::wstring& name, int left, int top, int right, int bottom,
                                  plat::CWnd* owner, TWnd* paletteSource, int command, int border, int keepAspect) {
  m_pOwner = owner;
  m_pPaletteSource = paletteSource;
  m_iCommand = command;
  m_iKeepAspect = keepAspect;
  LoadFrames(name, 0);
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (border ? WS_BORDER : 0);
  const BOOL ok = TWnd::Create(0, style, RECT{left, top, right, bottom}, owner, 0);
  if (!name.empty()) {
    // The load ran before the window existed, so the aspect is applied now.
    if (m_iKeepAspect) ApplyAspect(m_stFrameRect.right, m_stFrameRect.bottom);
    Render();
  }
  return ok;
}

int TPicture::SetResource(const std::wstring& name, int force) {
  if (name == m_strResource && !force) return 1;
  TraceError(L">>> TPicture::SetResource [%s]", name);
  const int result = LoadFrames(name, force);
  if (m_pAnimation) Render();
  if (auto* owner = dynamic_cast<TWnd*>(m_pOwner)) owner->BuildPalette();
  if (m_hWnd) Invalidate(FALSE);
  return result;
}

// Every exit after GetResource either releases the new reference or keeps it in m_pAnimation.
int TPicture::LoadFrames(const std::wstring& name, int force) {
  if (name.empty()) return 0;
  if (name == m_strResource && !force) return 1;
  if (!m_pResources) return 0;
  int result = 1;
  TResource* resource = m_pResources->GetResource(1, name, FALSE, 1);
  auto* animation = dynamic_cast<TResourceAnimation*>(resource);
  if (!animation) {
    if (resource) m_pResources->ReleaseResource(resource);
    TraceError(L"TPicture:: No Animation Resource");
    resource = m_pResources->GetResource(1, L"ANI_ERROR", FALSE, 1);
    animation = dynamic_cast<TResourceAnimation*>(resource);
    if (!animation) {
      if (resource) m_pResources->ReleaseResource(resource);
      return 0;
    }
    result = 0;
  }
  if (!animation->Load(1, 1, 1)) {
    m_pResources->ReleaseResource(animation);
    TraceError(L"TPicture: Could not Load Frames");
    return 0;
  }
  if (!animation->GetFrames() || animation->GetFrames()->empty() || !(*animation->GetFrames())[0].Header()) {
    m_pResources->ReleaseResource(animation);
    TraceError(L"TPicture: No Resource Data");
    return 0;
  }
  // The old animation is dropped only once the new one has passed every check, so a failed load
  // leaves the current picture in place.
  if (m_pAnimation) m_pResources->ReleaseResource(m_pAnimation);
  m_pAnimation = animation;
  m_strResource = name;
  TakeFrame(0);
  const AnimationFrame& first = (*m_pAnimation->GetFrames())[0];
  // Must run before m_stFrameRect is replaced, because KeepAspect compares the new size with the
  // old one held there.
  if (m_iKeepAspect) KeepAspect(first.m_nWidth, first.m_nHeight);
  m_stFrameRect = RECT{0, 0, first.m_nWidth, first.m_nHeight};
  m_stBlit.m_iMirror = static_cast<int>(m_pAnimation->GetHeader().m_adwWords[5]) & TBlitOptions::kMirrorBoth;
  TBackDrop* ownerSurface = nullptr;
  if (auto* owner = dynamic_cast<TWnd*>(m_pOwner)) ownerSurface = owner->GetSurface();
  // The owner's surface decides the depth if it has one, otherwise the animation header does.
  // Anything but 24 becomes 8, so 16 gives an 8-bit surface.
  const int depth = ownerSurface ? ownerSurface->m_iDepth : static_cast<int>(m_pAnimation->GetHeader().m_adwWords[11]);
  AllocSurface(first.m_nWidth, first.m_nHeight, 0, FALSE, depth == 24 ? 24 : 8);
  m_pColorTable = reinterpret_cast<const plat::PALETTEENTRY*>(m_pAnimation->GetColours());
  return result;
}

// A bad index or a frame without a header changes nothing, so the previous frame stays selected.
void TPicture::TakeFrame(int index) {
  std::vector<AnimationFrame>* frames = m_pAnimation ? m_pAnimation->GetFrames() : nullptr;
  if (!frames || index < 0 || index >= static_cast<int>(frames->size())) return;
  AnimationFrame& f = (*frames)[static_cast<std::size_t>(index)];
  if (!f.Header()) return;
  BYTE key = 0;
  if (m_pAnimation->GetHeader().m_adwWords[11] == 8 && ControlArtKey(*m_pAnimation, f, key)) {
    std::fill(std::begin(m_abKey), std::end(m_abKey), key);
    m_stBlit.m_pKey = m_abKey;
  }
  m_stFrameDib.SetHeader(reinterpret_cast<plat::BITMAPINFO*>(f.m_info.data()), f.m_bits.data(), key);
  m_stFrameDib.m_iDepth = f.Header()->biBitCount;
  m_stFrameDib.m_iRowBytes = f.m_nRowBytes;
}

// The surface and m_stFrameRect keep the size of frame 0, whichever frame is chosen here.
void TPicture::SetFrame(int index) {
  TakeFrame(index);
  Render();
  if (m_hWnd) Invalidate(FALSE);
}

// Fills the surface with the part of the canvas back buffer that lies behind this window. Without
// a canvas, surface, window or owner window it leaves the surface as it was.
void TPicture::CopyOwnerBackground() {
  auto* frame = dynamic_cast<TFrameWindow*>(GetMainFrame());
  TBackDrop* source = frame && frame->GetCurrentCanvas() ? TCanvas::GetBackBuffer(0) : nullptr;
  if (!source || !m_pSurface || !m_hWnd || !m_pOwner || !m_pOwner->m_hWnd) return;
  RECT rc;
  GetWindowRect(&rc);
  m_pOwner->ScreenToClient(&rc);
  // The offset moves the rectangle down into the back buffer: with an offset of 40, rows 10 to 60
  // are read from 50 to 100.
  if (auto* owner = dynamic_cast<TWnd*>(m_pOwner); owner && owner->GetBackDropOffset() > 0) {
    rc.top += owner->GetBackDropOffset();
    rc.bottom += owner->GetBackDropOffset();
  }
  TBlitOptions opaque;
  opaque.m_iMode = TBlitOptions::kModeOpaque;
  m_pSurface->BlitStrip(source, rc, &opaque);
}

void TPicture::Render() {
  if (!m_pAnimation || !m_pSurface) return;
  // The background has to be in place before the frame, which is then blitted masked so that the
  // background shows through.
  if (m_iCopyBackground) CopyOwnerBackground();
  m_stBlit.m_iMode = m_iCopyBackground ? TBlitOptions::kModeMasked
                                       : (m_pAnimation->GetHeader().m_adwWords[2] ? TBlitOptions::kModeMasked
                                                                                   : TBlitOptions::kModeOpaque);
  m_pSurface->BlitFrame(0, 0, &m_stFrameDib, &m_stFrameRect, &m_stBlit);
  if (m_pColorTable) m_pSurface->SetColorTable(m_pColorTable);
}

void TPicture::KeepAspect(int frameWidth, int frameHeight) {
  if (!m_hWnd || frameHeight <= 0) return;
  if (frameWidth == m_stFrameRect.right && frameHeight == m_stFrameRect.bottom) return;
  ApplyAspect(frameWidth, frameHeight);
}

// Keeps the client height and derives the width, cutting off the fraction: a 100 by 30 frame in a
// client area 20 high gives 66. CreateFromResource calls this directly, since KeepAspect would
// find the size already stored and return.
void TPicture::ApplyAspect(int frameWidth, int frameHeight) {
  if (!m_hWnd || frameHeight <= 0) return;
  RECT rc;
  GetClientRect(&rc);
  const int width = static_cast<int>(static_cast<double>(frameWidth) / frameHeight * rc.bottom);
  if (width == rc.right) return;
  SetWindowPos(nullptr, 0, 0, width, rc.bottom, SWP_NOMOVE | SWP_NOZORDER);
  Invalidate(TRUE);
  // The owner's layout record takes the new width as its design extent.
  TCtrlLayout* layout = nullptr;
  if (auto* canvas = dynamic_cast<TCanvas*>(m_pOwner)) {
    layout = canvas->FindChildLayout(this);
  } else if (auto* dialog = dynamic_cast<TDialog*>(m_pOwner)) {
    layout = dialog->FindChildLayout(this);
  } else if (auto* panel = dynamic_cast<TPanel*>(m_pOwner)) {
    ToyList::Node* node = panel->GetChildList() ? panel->GetChildList()->Find(m_hWnd) : nullptr;
    layout = node ? node->Layout() : nullptr;
  }
  if (layout) layout->SetDesignExtent(0, width);
}

// An explicit palette source wins over the owner; null means OnPaint draws without selecting a
// palette.
plat::CPalette* TPicture::GetPalette() {
  if (m_pPaletteSource) return m_pPaletteSource->GetPalette();
  if (auto* owner = dynamic_cast<TWnd*>(m_pOwner)) return owner->GetPalette();
  return nullptr;
}

void TPicture::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  // BeginPaint and EndPaint run even without a surface, since otherwise the window would stay
  // invalid and keep receiving WM_PAINT.
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  if (m_pSurface) {
    plat::CPalette* palette = GetPalette();
    const HPALETTE old = palette ? dc.SelectPalette(palette, FALSE) : nullptr;
    if (palette) dc.RealizePalette();
    RECT rc;
    GetClientRect(&rc);
    m_pSurface->Draw(&dc, 0, 0, rc.right, rc.bottom, 0, 0, m_pSurface->m_iWidth, m_pSurface->m_iHeight);
    if (old) dc.SelectPalette(old, FALSE);
  }
  plat::EndPaint(m_hWnd, &ps);
}

// Sends nothing for a zero command or a point outside the client area; the right and bottom edges
// count as outside, so at width 100, x = 99 is the last hit. The message is posted, so the parent
// acts on it after the mouse handler has returned.
void TPicture::Notify(UINT msg, POINT pt) {
  if (!m_iCommand) return;
  RECT rc;
  GetClientRect(&rc);
  if (!plat::PtInRect(&rc, pt)) return;
  if (plat::CWnd* parent = GetParent()) parent->PostMessage(msg, static_cast<WPARAM>(m_iCommand), 0);
}

void TPicture::OnLButtonUp(UINT flags, POINT pt) {
  Notify(WM_PICTURE_CLICKED, pt);
  TWnd::OnLButtonUp(flags, pt);
}

void TPicture::OnMouseMove(UINT flags, POINT pt) {
  Notify(WM_PICTURE_MOUSE_MOVE, pt);
  TWnd::OnMouseMove(flags, pt);
}
