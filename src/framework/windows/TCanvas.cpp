/*
 * Gives a screen its window, drawing surface, backdrop, palette and child layout. CreateCanvas
 * makes the window, whose OnCreate makes the surface, and then loads the backdrop that
 * UpdateRender tiles into the surfaces for OnEraseBkgnd to copy out. Canvases without their own
 * surface share two static back buffers, so what one of them renders there replaces what another
 * left. ActivateCanvas drives the rest in a fixed order: library, construction on first use,
 * palette, data, then the OnCanvasSetActive hook. Child controls are kept as layout records and
 * focus items, and the records are applied again when the client area changes.
 */
#include "framework/windows/TCanvas.h"

#include <array>
#include <vector>

#include "framework/base/AppVariables.h"
#include "framework/drawing/DrawingHelpers.h"
#include "framework/windows/FocusItemList.h"
#include "framework/drawing/PaletteCopy.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/drawing/TResourceBackDrop.h"
#include "framework/text/TTextManager.h"
#include "framework/base/TimingCounters.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"
#include "resources/MovieWindows.h"
#include "resources/ResourceType.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceCtrlInfo.h"
#include "resources/TResourceManager.h"

IMPLEMENT_DYNCREATE(TCanvas, TWnd)

namespace {

constexpr UINT kCanvasWindowId = 0xE901;

// One pair serves every canvas. It is a function-local static, so the array exists from the first
// call, with null entries until RecreateBackBuffers fills them.
std::array<std::unique_ptr<TBackDrop>, 2>& BackBuffers() {
  static std::array<std::unique_ptr<TBackDrop>, 2> buffers;
  return buffers;
}

int DefaultDepth() { return TBackDrop::IsPaletteMode() ? 8 : 24; }

std::unique_ptr<TBackDrop> MakeBlackSurface(int width, int height) {
  auto surface = std::make_unique<TBackDrop>(width, height, PALETTERGB(0, 0, 0), DefaultDepth());
  surface->SetClipRect(nullptr);
  return surface;
}

// The maximum track size the main window reports.
SIZE MaxTrackSize(plat::CWnd* frame) {
  // The structure starts zeroed and is filled by the window's answer. If there is no window, or a
  // maximum stays at zero, the screen size is used instead, so a surface is not made with an empty
  // extent.
  plat::MINMAXINFO info{};
  if (frame && frame->m_hWnd) frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  SIZE size{info.ptMaxTrackSize.x, info.ptMaxTrackSize.y};
  if (size.cx <= 0 || size.cy <= 0) size = GetScreenSize();
  return size;
}

}  // namespace

TCanvas::TCanvas() : m_pCanvasPalette(CopyPalette(nullptr)) {}

// The window is destroyed here, in the destructor body, because the members its messages may use,
// such as the palette and child list, still exist at this point. Virtual calls made from here
// reach the TCanvas versions, not those of a derived screen.
TCanvas::~TCanvas() {
  ReleaseCtrlInfo();
  DestroyWindow();
}

// The result is null when neither the parent nor the main window is a TFrameWindow, so callers
// test it before use.
TFrameWindow* TCanvas::GetFrame() const {
  if (auto* frame = dynamic_cast<TFrameWindow*>(GetParent())) return frame;
  return dynamic_cast<TFrameWindow*>(GetMainFrame());
}

TBackDrop* TCanvas::GetBackBuffer(int index) {
  return index == 0 || index == 1 ? BackBuffers()[static_cast<std::size_t>(index)].get() : nullptr;
}

// The old buffers are deleted as they are replaced, so a pointer taken earlier from GetBackBuffer
// must not be used afterwards. The new ones stay black until a canvas renders into them, which
// takes UpdateRender(TRUE) if its backdrop was already rendered.
void TCanvas::RecreateBackBuffers(int width, int height) {
  for (auto& buffer : BackBuffers()) buffer = MakeBlackSurface(width, height);
}

void TCanvas::DeleteBackBuffers() {
  for (auto& buffer : BackBuffers()) buffer.reset();
}

// Null until CreateSurface has run, which is why the drawing code tests the result.
TBackDrop* TCanvas::GetSurface() { return m_bOwnSurface ? m_pSurface.get() : GetBackBuffer(0); }

TBackDrop* TCanvas::GetBackDrop() const { return m_pBackDrop.get(); }

void TCanvas::SetFlags(DWORD flags) {
  if (flags == m_dwFlags) return;
  m_dwFlags = flags;
  OnFlagsChanged();
}

// Creation ---------------------------------------------------------------------------------

BOOL TCanvas::Create(const wchar_t*, const wchar_t* title, DWORD style, const RECT& rc, plat::CWnd* parent, UINT id) {
  // The window class is registered once, on the first call, and its name is reused for every later
  // canvas.
  static const wchar_t* const kClass = plat::AfxRegisterWndClass(
      CS_DBLCLKS, plat::LoadCursorW(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(plat::GetStockObject(plat::WHITE_BRUSH)));
  m_iWidth = rc.right - rc.left;
  m_iHeight = rc.bottom - rc.top;
  // WS_CHILD is forced and WS_BORDER removed whatever the caller passes, so the style CreateCanvas
  // asks for still gives a borderless child.
  return CreateEx(0, kClass, title ? title : L"", (style | WS_CHILD) & ~WS_BORDER, rc, parent, id);
}

// May be called again on a canvas that already has a window: creation is then skipped and only the
// name, ownership flag, backdrop and title are applied. An empty name fails before anything is
// changed.
BOOL TCanvas::CreateCanvas(plat::CWnd* parent, const std::wstring& canvasName, const std::wstring& backDropName,
                           BOOL ownSurface) {
  if (canvasName.empty()) {
    TraceError(L"Canvas Create Failed: No Name");
    return FALSE;
  }
  m_strName = canvasName;
  // Must be set before Create, because OnCreate runs inside that call and CreateSurface reads this
  // flag to choose between an own surface and the shared buffers.
  m_bOwnSurface = ownSurface;
  if (!m_hWnd) {
    ScopedTiming timing(GetTimingCounters().m_dwTotalTime);
    RECT rc{};
    if (parent) parent->GetClientRect(&rc);
    if (!Create(nullptr, nullptr, WS_CHILD | WS_BORDER, rc, parent, kCanvasWindowId)) {
      TraceError(L"Failed to create Canvas window\n");
      TraceError(L"Failed to create Canvas");
      return FALSE;
    }
  }
  // Comes after window creation, since the backdrop is tiled into the surface that OnCreate has
  // made.
  if (!backDropName.empty()) SetBackDrop(backDropName);
  SetWindowText(m_strName);
  return TRUE;
}

// Returning -1 makes window creation fail, which CreateCanvas reports as FALSE. WS_CLIPCHILDREN
// keeps the backdrop from being painted over the child controls.
int TCanvas::OnCreate(plat::CREATESTRUCTW* cs) {
  if (TWnd::OnCreate(cs) == -1) return -1;
  ModifyStyle(0, WS_CLIPCHILDREN);
  CreateSurface();
  return 0;
}

void TCanvas::CreateSurface() {
  // Surfaces get the largest size the window can reach, not its present size, so resizing the
  // window needs no new surface.
  const SIZE size = MaxTrackSize(GetMainFrame() ? GetMainFrame() : GetParent());
  if (m_bOwnSurface) {
    m_pSurface = MakeBlackSurface(size.cx, size.cy);
    return;
  }
  // Testing buffer 0 is enough, as both are always made and deleted together. Only the first
  // sharing canvas creates them.
  if (!GetBackBuffer(0)) RecreateBackBuffers(size.cx, size.cy);
}

// Backdrop and rendering -------------------------------------------------------------------

void TCanvas::SetBackDrop(const std::wstring& name) {
  if (name.empty()) return;
  // For the name already in use the loaded picture is tiled again and no new backdrop object is
  // made. ReloadBackDrop always ends up in this branch.
  if (name == m_strBackDrop) {
    UpdateRender(TRUE);
    return;
  }
  m_pBackDrop = std::make_unique<TResourceBackDrop>(name);
  if (TBackDrop* surface = GetSurface()) surface->SetColorTableFrom(m_pBackDrop.get());
  UpdateRender(FALSE);
  m_strBackDrop = name;
}

void TCanvas::ReloadBackDrop() {
  if (!m_strBackDrop.empty()) SetBackDrop(m_strBackDrop);
}

void TCanvas::UpdateRender(BOOL force) {
  // Without force, a backdrop that this canvas has already rendered is not tiled again. Callers
  // that change something other than the picture, such as the row offset, must pass TRUE.
  if (!m_pBackDrop || (!force && m_pBackDrop.get() == m_pRenderedBackDrop)) return;
  Trace(L"=== Updating Render");
  // Returns before the backdrop is recorded as rendered, so a later unforced call tries again once
  // pixels are available.
  if (!m_pBackDrop->HasPixels()) return;
  if (TBackDrop* surface = GetSurface()) TileBackDrop(surface, m_pBackDrop.get(), 0);
  if (TBackDrop* second = GetBackBuffer(1)) TileBackDrop(second, m_pBackDrop.get(), m_iBackDropOffset);
  m_pRenderedBackDrop = m_pBackDrop.get();
}

void TCanvas::SetBackDropOffset(int offset) {
  if (offset == m_iBackDropOffset) return;
  m_iBackDropOffset = offset;
  UpdateRender(TRUE);
}

BOOL TCanvas::OnEraseBkgnd(HDC hdc) {
  // A nonzero offset shows the shared second buffer, which UpdateRender tiled from that offset,
  // even when the canvas has a surface of its own.
  TBackDrop* surface = m_iBackDropOffset != 0 ? GetBackBuffer(1) : GetSurface();
  plat::CDC dc;
  dc.Attach(hdc);
  HPALETTE old = dc.SelectPalette(m_pCanvasPalette.get(), FALSE);
  dc.RealizePalette();
  if (surface) {
    const int w = surface->m_iWidth;
    const int h = surface->m_iHeight;
    surface->Draw(&dc, 0, 0, w, h, 0, 0, w, h);
  }
  if (old) dc.SelectPalette(old, TRUE);
  // The device context belongs to the caller, so the local wrapper gives it up before going out of
  // scope.
  dc.Detach();
  m_bErased = TRUE;
  // TRUE tells Windows that the background is done, so the class's white brush is not painted over
  // it.
  return TRUE;
}

// Unlike OnEraseBkgnd this draws the main surface whatever the backdrop offset is. The shown flag
// it tests is set by ShowCanvas.
void TCanvas::EraseBackground(plat::CDC* dc, int y) {
  if (!m_bCanvasShown || !dc) return;
  Trace(L"=== FrameWindow: Erasing Background");
  HPALETTE old = dc->SelectPalette(m_pCanvasPalette.get(), FALSE);
  dc->RealizePalette();
  if (TBackDrop* surface = GetSurface()) {
    const int w = surface->m_iWidth;
    const int h = surface->m_iHeight;
    surface->Draw(dc, 0, y, w, h, 0, 0, w, h);
  }
  if (old) dc->SelectPalette(old, TRUE);
}

void TCanvas::GetRectInParent(RECT* rc) {
  GetWindowRect(rc);
  ScreenToClient(rc);
}

void TCanvas::ShowCanvas(BOOL show) {
  ShowWindow(show ? SW_SHOW : SW_HIDE);
  m_bCanvasShown = show;
}

// Palette ------------------------------------------------------------------------------------

void TCanvas::CreatePalette() { m_pCanvasPalette = CopyPalette(nullptr); }

void TCanvas::BuildPalette() {
  // A named palette wins over the backdrop's colours. If its frames cannot be loaded, source still
  // points at the backdrop's frames; with neither, the palette is left as it was.
  const std::wstring name = GetPaletteName();
  std::unique_ptr<TAnimationFrames> named;
  TAnimationFrames* source = m_pBackDrop ? m_pBackDrop->GetFrames() : nullptr;
  if (!name.empty()) {
    named = std::make_unique<TAnimationFrames>(Animation, name);
    if (named->LoadFrames()) {
      source = named.get();
    } else {
      TraceError(L"TCanvas Palette: Could not Load Frames trying Backdrop....");
    }
  }
  if (!source) {
    TraceError(L"BackDrop Not Found");
    return;
  }
  const plat::PALETTEENTRY* colors = source->GetColors();
  if (!colors) return;
  // Copies entries 10 to 245, which is 246 - 10 = 236 colours. The ten at each end are left alone
  // because Windows keeps them for its static system colours.
  std::vector<plat::PALETTEENTRY> entries(colors + 10, colors + 246);
  // PC_NOCOLLAPSE asks for each colour to get its own system palette slot instead of being matched
  // to an existing one.
  for (auto& entry : entries) entry.peFlags = plat::PC_NOCOLLAPSE;
  plat::SetPaletteEntries(*m_pCanvasPalette, 10, 236, entries.data());
  RealizePalette();
}

UINT TCanvas::RealizePalette() {
  if (!m_pCanvasPalette || !m_hWnd) return 0;
  HDC hdc = GetDC();
  HPALETTE old = plat::SelectPalette(hdc, *m_pCanvasPalette, m_bRealizeInBackground);
  const UINT realised = plat::RealizePalette(hdc);
  // Nonzero means that system palette entries changed, so pixels already on screen may show wrong
  // colours and everything is repainted. The children are invalidated one by one because
  // WS_CLIPCHILDREN leaves them out of the canvas's own Invalidate.
  if (realised != 0) {
    Invalidate(TRUE);
    for (HWND child = plat::GetTopWindow(m_hWnd); child; child = plat::GetWindow(child, GW_HWNDNEXT))
      plat::InvalidateRect(child, nullptr, TRUE);
  }
  if (old) plat::SelectPalette(hdc, old, TRUE);
  ReleaseDC(hdc);
  if (TTextManager* text = GetTextManager()) text->m_pCurrentPalette = m_pCanvasPalette.get();
  if (m_pBackDrop) {
    if (TBackDrop* surface = GetSurface()) surface->SetColorTableFrom(m_pBackDrop.get());
    if (TBackDrop* second = GetBackBuffer(1)) second->SetColorTableFrom(m_pBackDrop.get());
  }
  return realised;
}

// Library, layouts and activation -----------------------------------------------------------

std::wstring TCanvas::GetLibraryName() {
  TFrameWindow* frame = GetFrame();
  return frame ? frame->GetLibraryPath() : std::wstring();
}

BOOL TCanvas::SelectLibrary(int kind) {
  std::wstring path;
  // Kind 0 takes the frame's path directly, kind 1 goes through the virtual GetLibraryName so that
  // a screen can name its own library, and kind 2 is the global one. Any other kind leaves the
  // path empty and gives FALSE.
  if (kind == 0) {
    if (TFrameWindow* frame = GetFrame()) path = frame->GetLibraryPath();
  } else if (kind == 1) {
    path = GetLibraryName();
  } else if (kind == 2) {
    path = L"global.trl";
  }
  TResourceManager* manager = GetResourceManager();
  if (!manager || path.empty()) return FALSE;
  return manager->SetCurrentLibrary(path);
}

// The resource goes back to the manager and is not deleted here. Clearing the pointer makes a
// second call harmless.
void TCanvas::ReleaseCtrlInfo() {
  if (!m_pCtrlInfo) return;
  if (TResourceManager* manager = GetResourceManager()) manager->ReleaseResource(m_pCtrlInfo);
  m_pCtrlInfo = nullptr;
}

void TCanvas::LoadCtrlInfo() {
  ReleaseCtrlInfo();
  TResourceManager* manager = GetResourceManager();
  if (!manager) return;
  // The record is found by the canvas name: a canvas named Main loads CTL_Main. The name must
  // therefore be set before the first activation.
  TResource* resource = manager->GetResource(CtrlInfo, L"CTL_" + m_strName, FALSE, 1);
  m_pCtrlInfo = dynamic_cast<TResourceCtrlInfo*>(resource);
  // A resource of another type under that name is given back at once, because the failed cast
  // leaves no pointer to release later.
  if (!m_pCtrlInfo && resource) manager->ReleaseResource(resource);
}

TCtrlInfo* TCanvas::GetCtrlInfo(const std::wstring& name) {
  return m_pCtrlInfo ? m_pCtrlInfo->FindCtrlInfo(name) : nullptr;
}

void TCanvas::ActivateCanvas(BOOL activate) {
  TFrameWindow* frame = GetFrame();
  if (!activate) {
    m_bActive = FALSE;
    if (frame) frame->StopFrameSound();
    OnCanvasKillActive();
    // Clearing m_bConstructed makes the next activation run LoadCtrlInfo, InitCanvas and
    // ConstructObjects again. Without this flag the objects stay for the next visit.
    if (m_dwFlags & kFlagDestructOnLeave) {
      DestructObjects();
      m_bConstructed = FALSE;
    }
    return;
  }
  UpdateRender(FALSE);
  m_bActive = TRUE;
  if (frame) frame->StopFrameSound();
  TimingCounters& counters = GetTimingCounters();
  {
    ScopedTiming timing(counters.m_dwStartActivate);
    if (m_dwFlags & kFlagSpeech) {
      if (TWinApp* app = GetApp()) app->GetSpeechServer();
    }
    if (m_dwFlags & kFlagMovies) InitQuickTime();
    if (IsAnyMoviePlaying()) StopAllMovies();
    // The library must be current before construction, as LoadCtrlInfo and the hooks fetch their
    // resources through the manager.
    SelectLibrary(1);
  }
  if ((m_dwFlags & kFlagSpeech) && frame) frame->OnSpeechCanvas(std::wstring());
  if (!m_bConstructed) {
    ScopedTiming timing(counters.m_dwConstructObjects);
    LoadCtrlInfo();
    InitCanvas();
    ConstructObjects();
    m_bConstructed = TRUE;
    AppVariables* store = ::GetAppVariables();
    // Posted rather than sent, so the sound starts from the message loop after this activation has
    // finished.
    if (store && store->m_bAudioMessages) PostMessage(WM_CANVAS_INTRO_SOUND);
  }
  const std::wstring key = frame ? frame->GetContentKey() : std::wstring();
  // A canvas that loaded its data under key A and is shown again under key B counts as out of
  // date, though it is already constructed.
  if (key != m_strLoadedContentKey) m_bObjectsCurrent = FALSE;
  BuildPalette();
  if (!m_bObjectsCurrent || (m_dwFlags & kFlagAlwaysUpdate)) {
    ScopedTiming timing(counters.m_dwLoadData);
    UpdateObjects();
    m_bObjectsCurrent = TRUE;
    m_strLoadedContentKey = key;
  }
  // This timer lives to the end of the function, so it measures OnCanvasSetActive alone.
  ScopedTiming timing(counters.m_dwOnSetActive);
  OnCanvasSetActive();
}

LRESULT TCanvas::OnIntroSound() {
  TFrameWindow* frame = GetFrame();
  if (!frame) return 1;
  TCanvasEntry* entry = frame->FindCanvasEntry(static_cast<UINT>(m_nCanvasId));
  // The mark sits on the frame's entry for this canvas id, not on the canvas, so constructing the
  // canvas again does not replay the sound. Without an entry nothing is remembered and the sound
  // plays on each message.
  if (entry && (entry->m_dwFlags & TCanvasEntry::kIntroPlayed)) return 1;
  frame->PlayFrameSound(GetIntroSoundName(), 1, TRUE, FALSE);
  if (entry) entry->m_dwFlags |= TCanvasEntry::kIntroPlayed;
  return 1;
}

bool TCanvas::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_CANVAS_INTRO_SOUND) {
    *result = OnIntroSound();
    return true;
  }
  return TWnd::OnMessage(msg, wParam, lParam, result);
}

// Children -----------------------------------------------------------------------------------

void TCanvas::OnWindowPosChanged(plat::WINDOWPOS* pos) {
  TWnd::OnWindowPosChanged(pos);
  RECT rc;
  GetClientRect(&rc);
  // A move that leaves the client size unchanged needs no new layout, because child positions are
  // relative to the client area.
  if (plat::EqualRect(&rc, &m_rcClient)) return;
  m_rcClient = rc;
  if (!m_bActive) return;
  // List order matters: a child placed against a sibling reads that sibling's current rectangle,
  // so the sibling must be laid out first.
  for (ToyList::Node* node = m_pToyList->First(); node; node = node->Next())
    node->Layout()->Apply(node->Layout()->GetChild());
}

// Ownership of the layout and the focus item passes to this call, so the caller's pointers are
// empty afterwards.
ToyList::Node* TCanvas::AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                                 std::unique_ptr<TFocusItem> item) {
  return AddLayoutChild(*m_pToyList, m_pItemList, child, std::move(layout), std::move(item));
}

void TCanvas::RemoveChild(plat::CWnd* child) {
  // Both records are found through the window, so this must be called while the child's window
  // still exists; after that it does nothing.
  if (!child || !child->m_hWnd) return;
  RemoveFocusItem(m_pItemList, child);
  if (ToyList::Node* node = m_pToyList->Find(child->m_hWnd)) m_pToyList->Remove(node);
}

void TCanvas::AddFocusItem(plat::CWnd* child, std::unique_ptr<TFocusItem> item) {
  SetFocusItem(m_pItemList, child, std::move(item));
}

void TCanvas::FillChildAreas(plat::CDC* dc) { DrawFocusItems(m_pItemList, dc); }

TCtrlLayout* TCanvas::FindChildLayout(plat::CWnd* child) {
  ToyList::Node* node = child ? m_pToyList->Find(child->m_hWnd) : nullptr;
  return node ? node->Layout() : nullptr;
}

// The rectangle becomes the child's new place in the design: factors and margins are taken from it
// against m_rcDesign, so later resizes scale from there. The move itself uses the rectangle
// unscaled.
void TCanvas::UpdateChildLayout(plat::CWnd* child, RECT* rc) {
  TCtrlLayout* layout = FindChildLayout(child);
  if (!layout || !rc) return;
  layout->SetSourceRect(*rc);
  layout->SetDesignRect(m_rcDesign, *rc);
  child->MoveWindow(*rc);
}
