/*
 * Plays and draws a frame animation in a child window, and builds window and hit regions from a
 * frame's pixels. LoadAnimation takes the frames from the resource manager, Play sets the range
 * and starts the timer, and OnFrameTick moves the current frame and invalidates the window, which
 * leads through OnPaint to Draw. Depending on the draw mode, a frame goes out through DrawDib or
 * as a bitmap blit. Frame -1 stands for no frame and shows the background colour. The animation
 * resource is held until SetAnimation or the destructor releases it.
 */
#include "framework/controls/CAnimation.h"

#include <algorithm>

#include "framework/controls/AnimationCursor.h"
#include "framework/drawing/FramePalette.h"
#include "framework/windows/LayoutString.h"
#include "framework/base/WinApp.h"
#include "framework/drawing/WindowDC.h"
#include "platform/controls/WindowContextHelp.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"

using plat::CStatic;
IMPLEMENT_DYNCREATE(CAnimation, CStatic)

namespace {

constexpr UINT kDrawDibBackgroundPalette = 0x0200;  // DDF_BACKGROUNDPAL
constexpr UINT kClassStyles = 0x4000 | 0x2000 | 0x0080;  // CS_GLOBALCLASS, CS_BYTEALIGNWINDOW, CS_PARENTDC

template <class H>
HGDIOBJ AsObject(H handle) {
  return static_cast<HGDIOBJ>(static_cast<void*>(handle));
}

// A bitmap in the screen's format.
HBITMAP ScreenBitmap(int width, int height) {
  // The bitmap is made from the screen's DC because a new memory DC holds a monochrome bitmap, and
  // one compatible with that would lose the colours.
  HDC screen = plat::GetDC(nullptr);
  HBITMAP bitmap = plat::CreateCompatibleBitmap(screen, width, height);
  plat::ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

CAnimation::CAnimation(int useTimer, int periodMs, int drawMode) : m_pResources(GetResourceManager()), m_iDrawMode(drawMode) {
  // Without a timer Play still sets the range and the playing flag, but no ticks come to advance
  // the frame.
  if (useTimer == 1) {
    m_pFrameTimer = std::make_unique<TTimer>(static_cast<UINT>(periodMs), TRUE);
    const TMemberCallback<CAnimation, TTimer::TickInfo> tick(this, &CAnimation::OnFrameTick);
    m_pFrameTimer->SetCallback(&tick);
  }
  m_hDrawDib = plat::DrawDibOpen();
  // A failed open is reported but does not stop construction; DrawDibStep then returns without
  // drawing.
  if (!m_hDrawDib) {
    std::wstring text = L"DrawDibOpen Failed";
    plat::LoadString(161, text);
    plat::MessageBox(nullptr, text, nullptr, MB_OK);
  }
}

CAnimation::~CAnimation() {
  // Playing stops before the resource is released, so no tick works on frames that are gone.
  StopPlaying();
  if (m_hDrawDib) plat::DrawDibClose(m_hDrawDib);
  if (m_pAnimation && m_pResources) m_pResources->ReleaseResource(m_pAnimation);
  m_pAnimation = nullptr;
  m_pFrameTimer.reset();
  DestroyWindow();
}

// With rc the window goes there and the placeholder stays. Without it the placeholder's position
// is taken over and the placeholder is destroyed, and a layout string for the same id, if there is
// one, overrides that position.
BOOL CAnimation::CreateInPlaceOf(plat::CWnd* parent, int itemId, const RECT* rc, int applyRegion, COLORREF key) {
  const HWND parentHwnd = plat::CWnd::SafeHwnd(parent);
  const HWND placeholder = parentHwnd ? plat::GetDlgItem(parentHwnd, itemId) : nullptr;
  // Read now because the placeholder may be destroyed below; the id is given to the new window
  // afterwards.
  const DWORD helpId = plat::GetWindowContextHelpId(placeholder);
  RECT place{};
  if (rc) {
    place = *rc;
  } else if (placeholder) {
    plat::GetWindowRect(placeholder, &place);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    plat::MapWindowPoints(nullptr, parentHwnd, corners, 2);
    place = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    plat::DestroyWindow(placeholder);
    RECT layout{};
    COLORREF c1 = 0;
    COLORREF c2 = 0;
    if (LoadLayoutString(static_cast<UINT>(itemId), layout, c1, c2, false, true)) place = layout;
  }
  const wchar_t* cls = plat::AfxRegisterWndClass(kClassStyles, LoadControlCursor(m_iCursorId), nullptr, nullptr);
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (m_iVisible == 1 ? WS_VISIBLE : 0);
  const BOOL ok = CreateEx(WS_EX_CONTROLPARENT, cls, L"TAnimation", style, place, parent, 0);
  if (!ok) return ok;
  plat::SetWindowContextHelpId(m_hWnd, helpId);
  if (rc) MoveWindow(*rc, TRUE);
  // The region comes from frame 0, so the animation must be loaded before this call for it to take
  // effect.
  if (m_pAnimation && applyRegion == 1) SetFrameRegion(0, key);
  return ok;
}

// Does not release an animation already held; SetAnimation does that first and then calls this.
int CAnimation::LoadAnimation(const std::wstring& name, int, int kind) {
  if (!m_pResources) return 0;
  TResource* resource = m_pResources->GetResource(kind == 1 ? 10 : 1, name, FALSE, 1);
  auto* animation = dynamic_cast<TResourceAnimation*>(resource);
  if (!animation) {
    // A resource of another type was still obtained from the manager and has to be given back.
    if (resource) m_pResources->ReleaseResource(resource);
    return 0;
  }
  m_pAnimation = animation;
  m_pAnimation->Load(1, 1, 1);
  m_iLoop = 0;
  // Makes BlitFrame realize the new frames on its first draw, when a device context is at hand.
  m_iRealizePending = 1;
  m_iCurrentFrame = 0;
  m_iEndFrame = 0;
  // With no frames this is -1, and Clamp then turns any requested frame into -1.
  m_iLastFrame = FrameCount() - 1;
  m_iStep = 1;
  return 1;
}

int CAnimation::SetAnimation(const std::wstring& name, int unused, int kind) {
  StopPlaying();
  if (m_pAnimation && m_pResources) m_pResources->ReleaseResource(m_pAnimation);
  m_pAnimation = nullptr;
  return LoadAnimation(name, unused, kind);
}

int CAnimation::FrameCount() const {
  return m_pAnimation && m_pAnimation->GetFrames() ? static_cast<int>(m_pAnimation->GetFrames()->size()) : 0;
}

// With a last frame of 9, 12 becomes 9 and -5 becomes -1, which Draw shows as plain background.
int CAnimation::Clamp(int frame) const { return std::max(-1, std::min(frame, m_iLastFrame)); }

AnimationFrame* CAnimation::FrameAt(int frame) const {
  // The range check also covers a missing animation, since FrameCount is then 0.
  if (frame < 0 || frame >= FrameCount()) return nullptr;
  return &(*m_pAnimation->GetFrames())[static_cast<std::size_t>(frame)];
}

plat::CBitmap* CAnimation::FrameBitmap(int frame) const {
  AnimationFrame* f = FrameAt(frame);
  return f ? f->m_pBitmap.get() : nullptr;
}

// Both ends are shown, and the direction follows from their order: from 5 to 2 steps by -1 through
// 5, 4, 3, 2. Calling it while playing restarts with the new range and does not call
// OnPlayStopped.
void CAnimation::Play(int from, int to, int loop) {
  m_iStartFrame = m_iCurrentFrame = Clamp(from);
  m_iTargetFrame = m_iEndFrame = Clamp(to);
  m_iStep = m_iEndFrame < m_iStartFrame ? -1 : 1;
  m_iLoop = loop;
  m_iPlaying = 1;
  if (m_pFrameTimer) m_pFrameTimer->StartTimer();
  if (m_hWnd) Invalidate(TRUE);
}

void CAnimation::StopPlaying() {
  if (!m_iPlaying) return;
  // Cleared before OnPlayStopped, so a StopPlaying call made from there returns at once.
  m_iPlaying = 0;
  if (m_pFrameTimer) m_pFrameTimer->StopTimer();
  OnPlayStopped();
}

void CAnimation::Stop() {
  StopPlaying();
  if (m_hWnd) Invalidate(TRUE);
}

// Leaves the drawing to the next paint message, whereas GotoFrame draws before it returns.
void CAnimation::SetFrame(int frame) {
  StopPlaying();
  m_iEndFrame = m_iCurrentFrame = Clamp(frame);
  m_iLoop = 0;
  if (m_hWnd) Invalidate(TRUE);
}

void CAnimation::GotoFrame(int frame) {
  StopPlaying();
  m_iEndFrame = m_iCurrentFrame = Clamp(frame);
  m_iLoop = 0;
  if (m_hWnd) Draw(nullptr);
}

void CAnimation::OnFrameTick(TTimer::TickInfo*) {
  if (!m_iPlaying) return;
  // The end is handled one tick after the last frame appears, so that frame keeps its full period.
  // From 0 to 2, two ticks lead to 1 and 2, and the third ends playing or, when looping, goes back
  // to 0.
  if (m_iCurrentFrame == m_iEndFrame) {
    if (m_iLoop == 0) {
      StopPlaying();
      if (plat::CWnd* parent = m_hWnd ? GetParent() : nullptr) {
        // Posted rather than sent, so the parent handles it after this tick has returned. The
        // message carries this object's address, so the object must still exist when it is
        // handled.
        parent->PostMessage(WM_ANIMATION_ENDED, reinterpret_cast<WPARAM>(this), 0);
      }
      return;
    }
    m_iCurrentFrame = m_iStartFrame;
  } else {
    m_iCurrentFrame += m_iStep;
  }
  if (m_hWnd) Invalidate(TRUE);
}

void CAnimation::OnPaint() {
  plat::PAINTSTRUCT ps;
  plat::CDC dc;
  dc.Attach(plat::BeginPaint(m_hWnd, &ps));
  Draw(&dc);
  plat::EndPaint(m_hWnd, &ps);
}

void CAnimation::Draw(plat::CDC* dc) {
  // Without a device context it borrows the window's own and calls itself once with that.
  if (!dc) {
    if (!m_hWnd) return;
    WindowDC window(m_hWnd);
    Draw(window.Get());
    return;
  }
  if (m_pAnimation && m_iCurrentFrame != -1) {
    if (m_iDrawMode == kDrawDib) {
      DrawDibFrame(dc, m_iCurrentFrame, nullptr, nullptr);
    } else {
      BlitFrame(dc, m_iCurrentFrame, nullptr);
    }
    return;
  }
  RECT rc{};
  if (m_hWnd) GetClientRect(&rc);
  plat::FillSolidRect(*dc, &rc, m_iBackColor);
}

// The result tells which way was used: 1 for DrawDib, 0 for the blit. The blit ignores both dest
// and stretch.
int CAnimation::DrawFrame(plat::CDC* dc, int frame, const RECT* dest, int* stretch) {
  if (m_iDrawMode == kDrawDib) return DrawDibFrame(dc, frame, dest, stretch);
  BlitFrame(dc, frame, dest);
  return 0;
}

void CAnimation::BlitFrame(plat::CDC* dc, int frame, const RECT*) {
  if (!m_pAnimation || !dc) return;
  if (m_iRealizePending) {
    m_pAnimation->RealizeFrames(dc, 1);
    m_iRealizePending = 0;
  }
  plat::CPalette* palette = GetFramePalette();
  const HPALETTE oldPalette = dc->SelectPalette(palette, TRUE);
  plat::CDC memory;
  memory.CreateCompatibleDC(dc);
  memory.SelectPalette(palette, TRUE);
  const HGDIOBJ oldBitmap = memory.SelectObject(FrameBitmap(frame));
  // The size is taken from frame 0 whichever frame is drawn, so the frames are expected to share
  // one size.
  const AnimationFrame* first = FrameAt(0);
  const int w = first ? first->m_nWidth : 0;
  const int h = first ? first->m_nHeight : 0;
  // An empty stretch rectangle falls back to drawing at natural size in the top left corner.
  const bool stretch = m_iDrawMode == kDrawStretch && !plat::IsRectEmpty(&m_stStretchRect);
  if (stretch) {
    plat::StretchBlt(*dc, m_stStretchRect.left, m_stStretchRect.top, m_stStretchRect.right - m_stStretchRect.left,
                     m_stStretchRect.bottom - m_stStretchRect.top, memory, 0, 0, w, h, plat::SRCCOPY);
  } else {
    plat::BitBlt(*dc, 0, 0, w, h, memory, 0, 0, plat::SRCCOPY);
  }
  // A bitmap can be selected into one device context at a time, so the frame's bitmap is freed for
  // the next draw.
  if (oldBitmap) memory.SelectObject(oldBitmap);
  if (oldPalette) dc->SelectPalette(oldPalette, TRUE);
}

int CAnimation::DrawDibFrame(plat::CDC* dc, int frame, const RECT* dest, int* stretch) {
  RECT target{};
  if (dest) {
    target = *dest;
  } else if (m_hWnd) {
    GetClientRect(&target);
  }
  // A stretch value given by the caller takes precedence over the control's own setting.
  DrawDibStep(*dc, frame, target, stretch ? *stretch : m_iStretchDib);
  return 1;
}

void CAnimation::DrawDibStep(HDC dc, int frame, const RECT& dest, int stretch) {
  AnimationFrame* f = FrameAt(frame);
  if (!f || !f->Header() || f->m_bits.empty() || !m_hDrawDib) return;
  plat::CPalette* palette = m_pAnimation->GetPalette();
  const HPALETTE old = palette ? plat::SelectPalette(dc, *palette, TRUE) : nullptr;
  // The palette is set before DrawDibRealize, which is to realize that palette and not the default
  // one.
  if (palette) plat::DrawDibSetPalette(m_hDrawDib, *palette);
  plat::DrawDibRealize(m_hDrawDib, dc, TRUE);
  const plat::BITMAPINFOHEADER* header = f->Header();
  const int w = stretch ? dest.right - dest.left : header->biWidth;
  // The height is negative in a top-down bitmap, hence the absolute value.
  const int h = stretch ? dest.bottom - dest.top : std::abs(header->biHeight);
  plat::DrawDibDraw(m_hDrawDib, dc, dest.left, dest.top, w, h, header, f->m_bits.data(), 0, 0, -1, -1,
                    kDrawDibBackgroundPalette);
  if (old) plat::SelectPalette(dc, old, TRUE);
}

// Answers null for a frame that does not exist or has no header. With sizeWindow set, the window
// also takes the frame's size.
std::unique_ptr<plat::CRgn> CAnimation::BuildFrameRegion(int frame, COLORREF key, int sizeWindow) {
  AnimationFrame* f = FrameAt(frame);
  if (frame > m_iLastFrame || !f || !f->Header()) return nullptr;
  const int w = f->Header()->biWidth;
  const int h = std::abs(f->Header()->biHeight);
  if (sizeWindow && m_hWnd) SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  // The frame drawn into a bitmap like the screen's, so the colours read back are the ones shown.
  plat::CDC memory;
  memory.CreateCompatibleDC(nullptr);
  plat::CBitmap canvas;
  canvas.Attach(AsObject(ScreenBitmap(w, h)));
  const HGDIOBJ old = memory.SelectObject(&canvas);
  if (m_iDrawMode == kDrawDib) {
    DrawDibStep(memory, frame, RECT{0, 0, w, h}, 0);
  } else {
    BlitFrame(&memory, frame, nullptr);
  }
  bool match = true;
  // Four values above the colour range name a corner whose pixel gives the key: top left, top
  // right, bottom left and bottom right in this order. Any other value above 0xFFFFFF switches
  // matching off, and the region becomes the full rectangle.
  if (key == 0xFFFFFFFF) {
    key = plat::GetPixel(memory, 0, 0);
  } else if (key == 0xFEFFFFFF) {
    key = plat::GetPixel(memory, w - 1, 0);
  } else if (key == 0xFDFFFFFF) {
    key = plat::GetPixel(memory, 0, h - 1);
  } else if (key == 0xFCFFFFFF) {
    key = plat::GetPixel(memory, w - 1, h - 1);
  } else if (key > 0xFFFFFF) {
    match = false;
  }
  // The runs of pixels that are not the key colour, row by row.
  std::vector<std::vector<plat::Region::Span>> rows(static_cast<std::size_t>(h));
  // Spans are half-open. In a row 8 pixels wide with the key colour at 0, 1 and 5, the spans are 2
  // to 5 and 6 to 8.
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && match && plat::GetPixel(memory, x, y) == key) ++x;
      const int start = x;
      while (x < w && !(match && plat::GetPixel(memory, x, y) == key)) ++x;
      if (x > start) rows[static_cast<std::size_t>(y)].push_back(plat::Region::Span{start, x});
    }
  }
  // The canvas is destroyed before the memory context, and GDI does not delete a bitmap that is
  // still selected.
  memory.SelectObject(old);
  auto region = std::make_unique<plat::CRgn>();
  region->Attach(AsObject(plat::CreateRgnFrom(plat::Region::FromRows(0, rows))));
  return region;
}

// Either replaces the stored window region, narrowing an existing hit region to it, or rebuilds
// the hit region alone. It does not apply the region to the window; SetFrameRegion does.
int CAnimation::BuildRegion(int frame, COLORREF key, int asWindowRegion) {
  if (!m_hWnd) return 0;
  std::unique_ptr<plat::CRgn> built = BuildFrameRegion(frame, key, 1);
  if (!built) return 0;
  if (asWindowRegion) {
    if (!m_pWindowRegion) {
      m_pWindowRegion = std::make_unique<plat::CRgn>();
      // CombineRgn needs a destination region that already exists, so an empty one is made first.
      m_pWindowRegion->CreateRectRgn(0, 0, 0, 0);
    }
    m_pWindowRegion->CombineRgn(built.get(), nullptr, plat::RGN_COPY);
    if (m_pHitRegion) m_pHitRegion->CombineRgn(m_pHitRegion.get(), m_pWindowRegion.get(), plat::RGN_AND);
  } else {
    if (!m_pHitRegion) {
      m_pHitRegion = std::make_unique<plat::CRgn>();
      m_pHitRegion->CreateRectRgn(0, 0, 0, 0);
    }
    plat::CRgn current;
    current.CreateRectRgn(0, 0, 0, 0);
    // Zero means the window has no region, and its client rectangle serves as the limit instead.
    if (plat::GetWindowRgn(m_hWnd, current) == 0) {
      RECT rc;
      GetClientRect(&rc);
      plat::SetRectRgn(current, rc.left, rc.top, rc.right, rc.bottom);
    }
    m_pHitRegion->CombineRgn(built.get(), &current, plat::RGN_AND);
  }
  return 1;
}

int CAnimation::SetFrameRegion(int frame, COLORREF key) {
  if (!BuildRegion(frame, key, 1)) return 1;
  // After SetWindowRgn the system owns the handle, so it gets a copy and m_pWindowRegion stays
  // ours. The copy must not be used or deleted here afterwards.
  HRGN given = plat::CreateRectRgn(0, 0, 0, 0);
  plat::CombineRgn(given, *m_pWindowRegion, nullptr, plat::RGN_COPY);
  plat::SetWindowRgn(m_hWnd, given, TRUE);
  // The hit region starts afresh as the whole window region, dropping any narrower one built
  // earlier.
  m_pHitRegion = std::make_unique<plat::CRgn>();
  m_pHitRegion->CreateRectRgn(0, 0, 0, 0);
  plat::GetWindowRgn(m_hWnd, *m_pHitRegion);
  return 1;
}

std::unique_ptr<plat::CRgn> CAnimation::PolygonRegion(const POINT* points, int count) {
  if (!points || count < 1) return nullptr;
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.right = std::max(box.right, points[i].x);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  // A single point or a straight horizontal or vertical line encloses no area and gives null.
  if (box.right == box.left || box.bottom == box.top) return nullptr;
  plat::CDC memory;
  memory.CreateCompatibleDC(nullptr);
  plat::CBitmap canvas;
  canvas.Attach(AsObject(ScreenBitmap(box.right - box.left, box.bottom - box.top)));
  const HGDIOBJ old = memory.SelectObject(&canvas);
  plat::BeginPath(memory);
  // The points are not shifted by the box, so the region keeps their own coordinates.
  plat::Polyline(memory, points, count);
  plat::EndPath(memory);
  HRGN path = plat::PathToRegion(memory);
  memory.SelectObject(old);
  if (!path) return nullptr;
  auto region = std::make_unique<plat::CRgn>();
  region->Attach(AsObject(path));
  return region;
}
