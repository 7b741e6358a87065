/*
 * Hosts many canvases in one top-level window and shows one at a time. A canvas is registered
 * under a 16-bit id, built on the first switch to it and kept in a cache that is trimmed after a
 * switch. The registry entries own the canvases, while the list and the current and previous
 * pointers borrow them, so these have to let go before a canvas is destroyed. The window also
 * passes display, palette, device and browser messages on, and plays one frame sound whose end is
 * reported from another thread through an atomic state.
 */
#include "framework/windows/TFrameWindow.h"

#include <chrono>
#include <thread>

#include "framework/base/AppVariables.h"
#include "framework/windows/BrowserHost.h"
#include "framework/windows/TCanvas.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/TTimer.h"
#include "framework/windows/TWebBrowser.h"
#include "framework/base/TimingCounters.h"
#include "platform/core/Clock.h"
#include "framework/windows/TWnd.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Text.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/IconFile.h"
#include "platform/window/IconMessages.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/PaintApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "resources/ResourceType.h"
#include "resources/SoundClock.h"
#include "resources/SoundEvent.h"
#include "resources/SoundManager.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceSound.h"
#include "resources/TSound.h"
#include "platform/core/Volumes.h"

using plat::CWnd;
IMPLEMENT_DYNAMIC(TFrameWindow, CWnd)

namespace {

constexpr wchar_t kFrameClass[] = L"BrambleFrameWindow";
// Bars and the current canvas are stacked from this height down when the frame is not embedded,
// while the erasing during a switch starts at the height below.
constexpr int kBarBandHeight = 70;
constexpr int kEraseTop = 42;
constexpr DWORD kIconResource = 167;

// The frame's setting, or the fallback when the settings store has none (0 or less).
int SettingOr(const wchar_t* name, int fallback) {
  const int value = GetAppInt(name);
  return value > 0 ? value : fallback;
}

// A killed sound belongs to its sound manager, which deletes it in the idle pass; a sound
// without a manager is deleted here.
void DisposeSound(TSound* sound) {
  if (!sound) return;
  sound->Kill();
  SoundManager* manager = GetSoundManager();
  if (!manager || !manager->Contains(sound)) delete sound;
}

}  // namespace

// Defined here, where TCanvas is a complete type, because the entry's owning pointer has to be
// able to delete it.
TCanvasEntry::TCanvasEntry() = default;
TCanvasEntry::~TCanvasEntry() = default;

TFrameWindow::TFrameWindow() {
  const SIZE screen = plat::GetScreenSize();
  m_iMinTrackWidth = GetAppInt(L"MAIN_FRAME_MIN_WID");
  m_iMinTrackHeight = GetAppInt(L"MAIN_FRAME_MIN_HGT");
  // The setting can lower the limit but not raise it above the screen: on a screen 1024 wide,
  // settings of 1280 and 0 both give 1024, and 800 gives 800.
  m_iMaxTrackWidth = std::min<int>(screen.cx, SettingOr(L"MAIN_FRAME_MAX_WID", screen.cx));
  m_iMaxTrackHeight = std::min<int>(screen.cy, SettingOr(L"MAIN_FRAME_MAX_HGT", screen.cy));
  m_iEdgeX = plat::GetSystemMetrics(SM_CXBORDER) * 2;
  m_iEdgeY = plat::GetSystemMetrics(SM_CYBORDER) * 2;
}

TFrameWindow::~TFrameWindow() {
  // The borrowed pointers and the list go before the map, which destroys the canvases they point
  // to. The canvases in turn go while the frame window still exists, and the icon goes last
  // because the window shows it.
  m_pCurrentCanvas = nullptr;
  m_pPrevCanvas = nullptr;
  m_listCanvases.clear();
  m_mapCanvases.clear();
  StopFrameSound();
  DestroyWindow();
  if (m_hFrameIcon) plat::DestroyIcon(m_hFrameIcon);
}

// Creation and placement --------------------------------------------------------------------

BOOL TFrameWindow::Create(UINT helpId) {
  m_nIDHelp = helpId;
  CreateParams params;
  GetCreateParams(params);
  plat::WNDCLASSW info;
  // A window class can be registered once per process, so a second frame finds it here and skips
  // the registration.
  if (!plat::GetClassInfoW(kFrameClass, &info)) {
    plat::WNDCLASSW wc;
    wc.style = CS_DBLCLKS;
    // The class starts with the default procedure; messages sent during creation are handled by it
    // until the object is bound to the window.
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.hCursor = plat::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = plat::GetSysColorBrush(plat::COLOR_WINDOW);
    wc.lpszClassName = kFrameClass;
    if (!plat::RegisterClassW(wc)) return FALSE;
  }
  plat::CREATESTRUCTW cs;
  cs.lpszClass = kFrameClass;
  cs.lpszName = params.m_strTitle.c_str();
  cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW);
  cs.dwExStyle = params.m_dwExStyle;
  cs.x = CW_USEDEFAULT;
  cs.y = CW_USEDEFAULT;
  cs.cx = CW_USEDEFAULT;
  cs.cy = CW_USEDEFAULT;
  // The override may replace the default placement, so the values are read back from the record
  // for the creation call.
  PreCreateWindow(cs);
  if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                nullptr, nullptr))
    return FALSE;
  // The class is shared by every frame, so the record's icon is the window's own.
  if (params.m_hIcon) {
    // The frame keeps this icon and destroys it in its destructor, after the window is gone.
    m_hFrameIcon = params.m_hIcon;
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hFrameIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hFrameIcon));
  }
  // The frame's class is its own, so its creation message came before the object was bound.
  StopFrameSound();
  // Course disks that come or go while the program runs reach this window (WindowProc).
  if (GetApp()) GetCDPath().WatchVolumes();
  return TRUE;
}

void TFrameWindow::PreCreateWindow(plat::CREATESTRUCTW& cs) {
  const SIZE screen = plat::GetScreenSize();
  // The position centres an area of 1024 by 768, while the window is 8 larger each way: a 1280 by
  // 1024 screen gives the corner (128, 128) and a size of 1032 by 776. A narrower screen gets the
  // corner (0, 0) and keeps the system's default size.
  if (screen.cx >= 1024) {
    cs.x = (screen.cx - 1024) / 2;
    cs.y = (screen.cy - 768) / 2;
    cs.cx = 1032;
    cs.cy = 776;
  } else {
    cs.x = 0;
    cs.y = 0;
  }
}

HICON TFrameWindow::GetFrameIcon() { return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(kIconResource)); }

int TFrameWindow::OnCreate(plat::CREATESTRUCTW* cs) {
  const int result = CWnd::OnCreate(cs);
  StopFrameSound();
  return result;
}

void TFrameWindow::OnGetMinMaxInfo(plat::MINMAXINFO* info) {
  CWnd::OnGetMinMaxInfo(info);
  info->ptMinTrackSize = POINT{m_iMinTrackWidth, m_iMinTrackHeight};
  info->ptMaxTrackSize = POINT{m_iMaxTrackWidth, m_iMaxTrackHeight};
  // The maximised size equals the largest size reached by dragging, so a maximised frame may not
  // fill the desktop; the position below then centres it. A desktop 1600 wide and a limit of 1280
  // give x = 160.
  info->ptMaxSize = POINT{m_iMaxTrackWidth, m_iMaxTrackHeight};
  RECT desktop{};
  plat::GetClientRect(plat::GetDesktopWindow(), &desktop);
  // An arithmetic shift: odd or negative differences round down.
  info->ptMaxPosition = POINT{(desktop.right - m_iMaxTrackWidth) >> 1, (desktop.bottom - m_iMaxTrackHeight) >> 1};
}

// The registry and the switch ---------------------------------------------------------------

BOOL TFrameWindow::RegisterCanvas(const plat::CRuntimeClass* rtc, UINT canvasId, DWORD flags,
                                  const std::wstring& name) {
  // Ids are cut to 16 bits here and in the lookup, so 0x10005 and 5 name the same entry.
  const WORD id = static_cast<WORD>(canvasId);
  auto& slot = m_mapCanvases[id];
  // Registering an id again keeps the class given first but takes the new flags and name. A canvas
  // already built is dropped below, so the next switch builds it with the new values.
  if (!slot) {
    slot = std::make_unique<TCanvasEntry>();
    slot->m_pClass = rtc;
  }
  if (slot->m_pCanvas) DropCanvas(*slot);
  slot->m_wCanvasId = id;
  // Registration makes each canvas droppable; what keeps one in the cache is the pinned flag of
  // its entry, which TrimCache tests.
  slot->m_dwFlags = flags | TCanvas::kFlagDroppable;
  slot->m_strClassName = slot->m_pClass ? plat::FromUtf8(slot->m_pClass->m_lpszClassName) : std::wstring();
  slot->m_strName = name;
  return TRUE;
}

TCanvasEntry* TFrameWindow::FindCanvasEntry(UINT canvasId) {
  // The pointer is borrowed. Entries are held by pointer in the map, so adding others does not
  // move them.
  const auto it = m_mapCanvases.find(static_cast<WORD>(canvasId));
  return it == m_mapCanvases.end() ? nullptr : it->second.get();
}

// Returns the entry once its canvas has a window, or nullptr for an unknown id or a canvas that
// could not be built. The current canvas stays on show in both failing cases, since nothing is
// hidden before those tests.
TCanvasEntry* TFrameWindow::SwitchToCanvas(UINT canvasId, UINT data) {
  TCanvasEntry* entry = FindCanvasEntry(canvasId);
  if (!entry) return nullptr;
  if (!entry->m_pCanvas && entry->m_pClass) {
    plat::CObject* object = entry->m_pClass->CreateObject();
    ++GetTimingCounters().m_iCreates;
    // An object of another type than TCanvas makes the cast yield null, so the entry stays empty
    // and the object is deleted here instead of leaking.
    entry->m_pCanvas.reset(dynamic_cast<TCanvas*>(object));
    if (!entry->m_pCanvas) delete object;
  }
  TCanvas* canvas = entry->m_pCanvas.get();
  if (canvas && !canvas->m_hWnd) {
    // The id and flags are set before the window is made, so they are in place for whatever runs
    // during its creation.
    canvas->SetCanvasId(static_cast<int>(static_cast<WORD>(canvasId)));
    canvas->SetFlags(entry->m_dwFlags);
    canvas->CreateCanvas(this, entry->m_strClassName, entry->m_strName, entry->m_dwFlags & TCanvas::kFlagOwnSurface);
    // New canvases go to the front, and a canvas enters the list when its window is made, so the
    // list holds no half-made one.
    if (canvas->m_hWnd) m_listCanvases.push_front(canvas);
  }
  if (!canvas || !canvas->m_hWnd) {
    // A canvas that could not be made is not kept half made.
    if (canvas) entry->m_pCanvas.reset();
    return nullptr;
  }
  // This runs even when the canvas is already current, so it can take new data. Just the low 16
  // bits are passed: 0x12345 arrives as 0x2345.
  canvas->OnSelect(canvasId, data & 0xFFFF);
  // The canvas already shown keeps its window shown: activating it again does nothing.
  if (canvas == m_pCurrentCanvas) return entry;
  canvas->SetBackDrop(canvas->GetBackDropName());
  // From here until the end of ActivateCanvas the frame erases its own background, because hiding
  // the old canvas uncovers it.
  m_bSwitching = TRUE;
  if (m_pCurrentCanvas) {
    // The new canvas decides how the gap is filled, but the current pointer still names the old
    // one, so its palette or backdrop is what the erase code uses.
    m_bTransitionFill = canvas->GetTransitionFill();
    m_pCurrentCanvas->ShowCanvas(FALSE);
  }
  {
    ScopedTiming timing(GetTimingCounters().m_dwActivateCanvas);
    ActivateCanvas(canvas);
  }
  // Trimming comes after the activation, so the canvas just requested is already current and is
  // passed over by its id.
  TrimCache(canvasId);
  return entry;
}

void TFrameWindow::TrimCache(UINT requestedId) {
  // Compared unsigned: a negative count never trims.
  const auto count = static_cast<unsigned>(GetAppInt(L"CANVAS_CACHE_COUNT"));
  // The limit itself already triggers a trim: with a count of 3 and three canvases in the list,
  // one is dropped and two stay.
  if (m_listCanvases.size() < count) return;
  // The list runs from the newest canvas to the oldest, so the first match is the most recently
  // built one that is droppable, not pinned and not the requested one.
  for (TCanvas* canvas : m_listCanvases) {
    if (!(canvas->GetFlags() & TCanvas::kFlagDroppable)) continue;
    if (static_cast<WORD>(canvas->GetCanvasId()) == static_cast<WORD>(requestedId)) continue;
    TCanvasEntry* entry = FindCanvasEntry(static_cast<UINT>(canvas->GetCanvasId()));
    if (!entry || (entry->m_dwFlags & TCanvasEntry::kPinned)) continue;
    DropCanvas(*entry);
    // The loop has to end here, because DropCanvas has just removed an element from the list being
    // walked. One switch therefore drops at most one canvas.
    return;
  }
}

// Clears each borrowed pointer to the canvas but does not delete it; a null canvas changes
// nothing.
void TFrameWindow::ForgetCanvas(TCanvas* canvas) {
  m_listCanvases.remove(canvas);
  if (m_pCurrentCanvas == canvas) m_pCurrentCanvas = nullptr;
  if (m_pPrevCanvas == canvas) m_pPrevCanvas = nullptr;
}

void TFrameWindow::DropCanvas(TCanvasEntry& entry) {
  // The browser is rescued while the canvas window still exists, then the pointers let go, and the
  // canvas is destroyed last. Destroying it first would take the browser window along as a child.
  if (entry.m_pCanvas) KeepSharedBrowser(entry.m_pCanvas->m_hWnd);
  ForgetCanvas(entry.m_pCanvas.get());
  entry.m_pCanvas.reset();
}

// The shared browser outlives the screens that show it: before a screen goes, a browser among its
// children is hidden and given back to the frame.
void TFrameWindow::KeepSharedBrowser(HWND canvas) {
  if (!canvas || !m_hWnd) return;
  for (HWND child = plat::GetWindow(canvas, GW_CHILD); child;) {
    // The next sibling is read before the child may move to the frame, since after that its
    // siblings are the frame's children.
    const HWND next = plat::GetWindow(child, GW_HWNDNEXT);
    if (plat::GetDlgCtrlID(child) == static_cast<int>(kWebBrowserId) &&
        plat::GetClassNameW(child) == plat::RegisterWebBrowserClass()) {
      // Hidden before the change of parent, so the browser does not appear over the frame for a
      // moment.
      plat::ShowWindow(child, SW_HIDE);
      plat::SetParent(child, m_hWnd);
    }
    child = next;
  }
}

void TFrameWindow::ActivateCanvas(TCanvas* canvas) {
  if (!canvas || canvas == m_pCurrentCanvas) return;
  TCanvas* old = m_pCurrentCanvas;
  RECT oldRect{};
  if (old) {
    m_strPrevCanvasName = old->GetName();
    old->ActivateCanvas(FALSE);
    // The pane ids swap with the activation: the outgoing canvas gives up the first id before the
    // incoming one takes it below, so two panes do not share it.
    plat::SetWindowLongPtrW(old->m_hWnd, GWL_ID, kPaneOtherId);
    m_pPrevCanvas = old;
    old->GetWindowRect(&oldRect);
    // The old canvas's place is turned into the frame's client coordinates, because the new canvas
    // is a child and is moved to exactly that place.
    ScreenToClient(&oldRect);
  }
  if (canvas->GetFlags() & TCanvas::kFlagMark) MarkCanvas(canvas->GetCanvasId());
  OnCanvasActivating(canvas);
  {
    ScopedTiming timing(GetTimingCounters().m_dwCanvasActivate);
    canvas->ActivateCanvas(TRUE);
  }
  plat::SetWindowLongPtrW(canvas->m_hWnd, GWL_ID, kPaneFirstId);
  if (old) {
    canvas->SetWindowPos(nullptr, oldRect.left, oldRect.top, oldRect.right - oldRect.left,
                         oldRect.bottom - oldRect.top, 0);
  }
  canvas->ShowCanvas(TRUE);
  // The frame's hook answers FALSE; whatever it answers, the old canvas stays in the cache.
  if (old && (old->GetFlags() & TCanvas::kFlagRelease)) ReleaseCanvas(old);
  // The current pointer changes after the new canvas is shown, so the hooks called before this
  // still find the old one as current, while OnActivationFinished finds the new one.
  m_pCurrentCanvas = canvas;
  canvas->OnActivationFinished();
  m_bSwitching = FALSE;
}

void TFrameWindow::LayoutChildren() {
  RECT rc;
  GetClientRect(&rc);
  const int w = rc.right;
  const int h = rc.bottom;
  int y = 0;
  // An embedded frame gives the canvas its whole client area. Otherwise each bar that is shown
  // takes its height from the top: with a client area of 1024 by 768 and one bar 30 high, the bar
  // sits at y = 70 and the canvas gets y = 100 and a height of 668.
  if (!m_bEmbedded) {
    y = kBarBandHeight;
    for (TWnd* bar : m_arrBars) {
      if (!bar || !bar->IsShown()) continue;
      bar->SetWindowPos(nullptr, 0, y, w, bar->GetHeight(), SWP_SHOWWINDOW);
      y += bar->GetHeight();
    }
  }
  if (m_pCurrentCanvas) m_pCurrentCanvas->SetWindowPos(nullptr, 0, y, w, h - y, 0);
}

void TFrameWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimised window has no useful client area, so the children keep their last layout.
  if (type != SIZE_MINIMIZED) LayoutChildren();
}

// Painting and palette ----------------------------------------------------------------------

void TFrameWindow::OnPaint() {
  plat::PAINTSTRUCT ps;
  // Nothing is drawn, but the pair marks the area as painted; without it the system would keep
  // sending paint messages. BeginPaint is also what triggers a pending erase.
  plat::BeginPaint(m_hWnd, &ps);
  plat::EndPaint(m_hWnd, &ps);
}

BOOL TFrameWindow::OnEraseBkgnd(HDC hdc) {
  // Outside a switch the canvas covers the frame, so erasing would just flicker beneath it.
  if (!m_bSwitching) return FALSE;
  plat::CDC dc;
  dc.Attach(hdc);
  if (!m_pCurrentCanvas || m_bTransitionFill) {
    RECT rc;
    GetClientRect(&rc);
    rc.top = kEraseTop;
    HPALETTE old = m_pCurrentCanvas ? dc.SelectPalette(m_pCurrentCanvas->GetPalette(), TRUE) : nullptr;
    dc.RealizePalette();
    dc.SetBkMode(plat::OPAQUE);
    dc.SetBkColor(GetAppColor(L"CANVAS_TRANSITION_BACK"));
    HBRUSH brush = plat::CreateSolidBrush(GetAppColor(L"CANVAS_TRANSITION_FILL"));
    plat::FillRect(hdc, &rc, brush);
    // The brush is made anew for each erase, so it has to be deleted here or each switch would
    // leak one.
    plat::DeleteObject(brush);
    if (old) dc.SelectPalette(old, TRUE);
  } else {
    m_pCurrentCanvas->EraseBackground(&dc, kEraseTop);
  }
  dc.Detach();
  return TRUE;
}

BOOL TFrameWindow::OnQueryNewPalette() {
  if (!m_pCurrentCanvas) return TRUE;
  const UINT realised = m_pCurrentCanvas->RealizePalette();
  // A changed mapping means pixels already on screen show wrong colours, so the window is drawn
  // again.
  if (realised > 0) Invalidate(TRUE);
  return realised != 0;
}

void TFrameWindow::OnPaletteChanged(HWND focusWnd) {
  // The frame's own realization comes back as this message too; answering it would set off another
  // change and so on without end.
  if (focusWnd == m_hWnd || !m_pCurrentCanvas) return;
  // The flag holds for this one call, so a later realization for a new active window runs without
  // it.
  m_pCurrentCanvas->m_bRealizeInBackground = TRUE;
  const UINT realised = m_pCurrentCanvas->RealizePalette();
  m_pCurrentCanvas->m_bRealizeInBackground = FALSE;
  if (realised > 0) Invalidate(TRUE);
}

// Other messages ----------------------------------------------------------------------------

void TFrameWindow::OnClose() {
  if (m_pCurrentCanvas) m_pCurrentCanvas->OnCanvasKillActive();
  // Cleared before the window goes, so messages sent during its destruction find no current
  // canvas. The canvas object itself stays with its entry.
  m_pCurrentCanvas = nullptr;
  DestroyWindow();
}

void TFrameWindow::OnActivate(UINT state, HWND other, BOOL minimized) {
  Trace(L"TFrame Activate (%d)", static_cast<int>(state));
  CWnd::OnActivate(state, other, minimized);
}

void TFrameWindow::OnDisplayChange(UINT bitsPerPixel, int width, int height) {
  if (TWinApp* app = GetApp()) app->MeasureScreen();
  TCanvas::RecreateBackBuffers(m_iMaxTrackWidth, m_iMaxTrackHeight);
  m_iMaxTrackWidth = width;
  m_iMaxTrackHeight = height;
  if (m_pCurrentCanvas) m_pCurrentCanvas->Invalidate(TRUE);
  Invalidate(TRUE);
  CWnd::OnDisplayChange(bitsPerPixel, width, height);
}

LRESULT TFrameWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The display change is handled whether or not a canvas is current, so the sizes and the
  // back buffers follow a change of resolution; the current canvas then draws its backdrop again.
  if (msg == WM_DISPLAYCHANGE) {
    // The new size is packed into lParam, width in the low word and height in the high word:
    // 0x03000400 means 1024 by 768.
    OnDisplayChange(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    // The backdrop is reloaded after the back buffers have been made anew for the display.
    if (m_pCurrentCanvas) m_pCurrentCanvas->ReloadBackDrop();
    return 0;
  }
  if (msg == WM_SYSCOMMAND) {
    Trace(L"TFrame Sys Command: (ID, lParam): (%d, %d)", static_cast<int>(wParam), static_cast<int>(lParam));
  }
  // Course disks that come or go reach the CD path, then the default processing.
  if (msg == WM_DEVICECHANGE && GetApp()) GetCDPath().OnDeviceChange(wParam, lParam);
  return CWnd::WindowProc(msg, wParam, lParam);
}

bool TFrameWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_TIMER_TICK) {
    TTimer::DispatchTimerMessage(static_cast<UINT>(wParam));
    *result = 0;
    return true;
  }
  if (msg == WM_STOP_MEDIA) {
    if (TWinApp* app = GetApp()) app->StopAll(3);
    *result = 0;
    return true;
  }
  // Notifications that OnBrowserNotify does not claim fall through to the base class.
  if (msg == plat::WM_NOTIFY && OnBrowserNotify(reinterpret_cast<plat::NMHDR*>(lParam))) {
    *result = 0;
    return true;
  }
  return CWnd::OnMessage(msg, wParam, lParam, result);
}

// The shared browser's BeforeNavigate2: the screen hosting the browser decides; with no such
// screen the navigation is cancelled.
bool TFrameWindow::OnBrowserNotify(plat::NMHDR* header) {
  if (!header || header->idFrom != kWebBrowserId || header->code != plat::kBeforeNavigate2Code) return false;
  auto* record = reinterpret_cast<plat::NMBEFORENAVIGATE2*>(header);
  TCanvas* host = GetBrowserHostCanvas();
  // The answer goes back through the sender's own record, so it has to be written before this call
  // returns; a nonzero value stops the navigation.
  record->cancel = host ? host->OnLink(record->url) : TRUE;
  return true;
}

// The frame sound ---------------------------------------------------------------------------

void TFrameWindow::OnFrameSoundEvent(SoundEvent* event) {
  // Runs on the sound timer's thread.
  int waiting = 1;
  // The state is 0 while a sound is being prepared, 1 once it is started and 2 when it has ended.
  // The exchange succeeds from 1 alone, so a late stop from an earlier sound cannot turn a 0 into
  // an end.
  if (event && event->m_iCode == SoundEvent::Stopped) m_iFrameSoundState.compare_exchange_strong(waiting, 2);
}

TSound* TFrameWindow::PlayFrameSound(const std::wstring& name, int tag, BOOL async, BOOL reportMissing) {
  m_iFrameSoundState = 0;
  // The same name and tag play the existing sound object again; anything else replaces it. The
  // returned pointer stays the frame's property and ends with the next different sound or
  // StopFrameSound.
  if (!(name == m_strFrameSound && tag == m_nFrameSoundTag && m_pFrameSound)) {
    if (m_pFrameSound) {
      // The listener goes first, since the event may run on another thread and must not reach the
      // frame for a sound that is being disposed of.
      m_pFrameSound->RemoveListener(this);
      DisposeSound(m_pFrameSound);
      m_pFrameSound = nullptr;
    }
    m_strFrameSound = name;
    m_nFrameSoundTag = tag;
    TResourceManager* manager = GetResourceManager();
    TResource* resource = manager && !name.empty() ? manager->GetResource(Sound, name, TRUE, 3) : nullptr;
    auto* sound = dynamic_cast<TResourceSound*>(resource);
    if (!sound) {
      // A resource of the wrong type was still acquired from the manager, so it is given back
      // before the failure is reported.
      if (resource) manager->ReleaseResource(resource);
      if (reportMissing) plat::MessageBox(m_hWnd, L"Sound not found:  " + name, L"", MB_OK);
      m_strFrameSound.clear();
      return nullptr;
    }
    sound->Rewind();
    m_pFrameSound = new TSound(GetSoundManager(), sound, 0, 0);
    m_pFrameSound->AddListener(TMemberCallback<TFrameWindow, SoundEvent>(this, &TFrameWindow::OnFrameSoundEvent),
                               this);
  }
  // The state is set before the sound plays, so a stop reported at once (a sound that cannot
  // play) is not lost.
  m_iFrameSoundState = 1;
  const int playing = m_pFrameSound->Play(1);
  // A call that is not asynchronous blocks until the sound ends, but not when Play answers 0, as
  // there is then nothing to wait for.
  if (!async && playing) WaitForFrameSound(m_pFrameSound->Duration());
  return m_pFrameSound;
}

void TFrameWindow::WaitForFrameSound(DWORD lengthMs) {
  const DWORD start = SoundClock::Now();
  const DWORD bound = lengthMs + kFrameSoundMarginMs;
  TWinApp* app = GetApp();
  // Three things end the wait: the stop event setting the state to 2, the time bound running out,
  // or the sound no longer having the status Playing.
  while (m_iFrameSoundState.load() != 2) {
    if (SoundClock::Now() - start > bound) {
      TraceError(L"TFrameWindow: the frame sound %s did not end in time", m_strFrameSound);
      break;
    }
    // A sound that stopped without its event reaching the listener ends the wait too.
    if (!m_pFrameSound || m_pFrameSound->GetStatus() != TSound::Playing) break;
    // The loop dispatches no messages of its own, so the media is serviced from here while this
    // thread is held; the short sleep leaves the processor to the sound threads.
    if (app) app->ServiceMedia();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Set on each way out of the loop, so after a timeout the state also reads as ended.
  m_iFrameSoundState = 2;
}

// May be called with no sound present, as creation and destruction do; the state then simply reads
// as ended. The name is cleared as well, so the next request builds a new sound object.
BOOL TFrameWindow::StopFrameSound() {
  m_strFrameSound.clear();
  m_iFrameSoundState = 2;
  if (m_pFrameSound) {
    m_pFrameSound->RemoveListener(this);
    DisposeSound(m_pFrameSound);
    m_pFrameSound = nullptr;
  }
  return TRUE;
}
