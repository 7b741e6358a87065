// The framework's main frame window. It owns the registry of screens (a canvas id -> runtime
// class, flags and backdrop name), creates a screen the first time its id is asked for,
// switches between screens, keeps the created ones in a cache trimmed by one screen per switch
// once CANVAS_CACHE_COUNT screens live, lays out a band of bars above the current screen, plays
// the frame sound (one at a time, optionally waiting for its end), answers the palette messages
// through the current screen and dispatches the timer ticks (WM_APP + 5) and the media stop
// (WM_APP + 6).
//
// Every reference the frame keeps to a screen (current, previous) is cleared when that screen
// is deleted, so none of them can point to a dropped screen.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/windows/NavTarget.h"
#include "platform/window/CWnd.h"

class TCanvas;
class TSound;
class TWnd;
struct SoundEvent;
namespace plat {
struct NMHDR;
}

inline constexpr UINT WM_STOP_MEDIA = WM_APP + 6;
inline constexpr UINT kPaneFirstId = 0xE900;  // the current canvas
inline constexpr UINT kPaneOtherId = 0xE901;  // every other canvas

// One registered screen; deleting it deletes its canvas.
class TCanvasEntry {
 public:
  static constexpr DWORD kPinned = 0x01;
  static constexpr DWORD kIntroPlayed = 0x10000;

  TCanvasEntry();
  ~TCanvasEntry();

  WORD m_wCanvasId = 0;
  const plat::CRuntimeClass* m_pClass = nullptr;
  std::unique_ptr<TCanvas> m_pCanvas;
  DWORD m_dwFlags = 0;
  std::wstring m_strClassName;
  std::wstring m_strName;
};

class TFrameWindow : public plat::CWnd {
  DECLARE_DYNAMIC(TFrameWindow)

 public:
  // How long a synchronous frame sound is waited for beyond its own length.
  static constexpr DWORD kFrameSoundMarginMs = 2000;

  TFrameWindow();
  ~TFrameWindow() override;

  // The creation record GetCreateParams may fill.
  struct CreateParams {
    int m_nReserved = 1;
    DWORD m_dwStyle = WS_OVERLAPPEDWINDOW;
    DWORD m_dwExStyle = 0;
    std::wstring m_strTitle;
    HICON m_hIcon = nullptr;
  };

  // Creates the frame window (overlapped, no parent) at the place PreCreateWindow chooses.
  virtual BOOL Create(UINT helpId);

  virtual void GetCreateParams(CreateParams&) {}
  virtual TSound* PlayFrameSound(const std::wstring& name, int tag, BOOL async, BOOL reportMissing);
  virtual void CloseSpeechDatabase() {}
  virtual void OnSpeechCanvas(const std::wstring&) {}
  virtual void GoToTarget(NavTarget*) {}
  virtual BOOL ReleaseCanvas(TCanvas*) { return FALSE; }
  virtual void OnCanvasActivating(TCanvas*) {}
  virtual void MarkCanvas(int canvasId) { m_nMarkedCanvasId = canvasId; }
  virtual void OnFrameHook() {}
  virtual void OnMediaRemoved() {}
  virtual void OnMediaArrived() {}
  virtual BOOL QueryMediaRemove() { return TRUE; }
  virtual BOOL StopFrameSound();
  virtual HICON GetFrameIcon();

  BOOL RegisterCanvas(const plat::CRuntimeClass* rtc, UINT canvasId, DWORD flags, const std::wstring& name);
  TCanvasEntry* FindCanvasEntry(UINT canvasId);
  TCanvasEntry* SwitchToCanvas(UINT canvasId, UINT data);
  void ActivateCanvas(TCanvas* canvas);
  void AddBar(TWnd* bar) { m_arrBars.push_back(bar); }
  // A bar that goes leaves the band, so the layout never reaches a deleted bar.
  void RemoveBar(TWnd* bar) { std::erase(m_arrBars, bar); }
  void LayoutChildren();

  TCanvas* GetCurrentCanvas() const { return m_pCurrentCanvas; }
  TCanvas* GetPrevCanvas() const { return m_pPrevCanvas; }
  const std::wstring& GetPrevCanvasName() const { return m_strPrevCanvasName; }
  // The live canvases, newest created first.
  const std::list<TCanvas*>& GetLiveCanvases() const { return m_listCanvases; }
  int GetMarkedCanvasId() const { return m_nMarkedCanvasId; }
  int GetFrameSoundState() const { return m_iFrameSoundState.load(); }
  TSound* GetFrameSound() const { return m_pFrameSound; }
  const std::wstring& GetFrameSoundName() const { return m_strFrameSound; }
  BOOL IsSwitching() const { return m_bSwitching; }

  const std::wstring& GetContentKey() const { return m_strContentKey; }
  void SetContentKey(std::wstring key) { m_strContentKey = std::move(key); }
  const std::wstring& GetLibraryPath() const { return m_strLibraryPath; }
  void SetLibraryPath(std::wstring path) { m_strLibraryPath = std::move(path); }
  void SetEmbedded(BOOL embedded) { m_bEmbedded = embedded; }
  SIZE GetMaxTrackSize() const { return SIZE{m_iMaxTrackWidth, m_iMaxTrackHeight}; }

  NavTarget m_stNavTarget;

  // The click areas of the frame's own minimise and close buttons, in client coordinates. Both
  // are empty until the frame or a screen that draws such buttons sets them.
  void SetCaptionButtonRects(const RECT& minimize, const RECT& close) {
    m_rcMinimize = minimize;
    m_rcClose = close;
  }
  const RECT& GetMinimizeRect() const { return m_rcMinimize; }
  const RECT& GetCloseRect() const { return m_rcClose; }

 protected:
  // Chooses the class and the place of the frame (centred 1032 x 776 on a screen at least
  // 1024 wide, else at 0, 0).
  virtual void PreCreateWindow(plat::CREATESTRUCTW& cs);

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  void OnSetFocus(HWND) override {}
  void OnGetMinMaxInfo(plat::MINMAXINFO* info) override;
  BOOL OnQueryNewPalette() override;
  void OnPaletteChanged(HWND focusWnd) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  void OnClose() override;
  void OnActivate(UINT state, HWND other, BOOL minimized) override;
  void OnDisplayChange(UINT bitsPerPixel, int width, int height) override;

  std::wstring m_strContentKey;
  std::wstring m_strLibraryPath;
  int m_nMarkedCanvasId = 0;
  std::wstring m_strPrevCanvasName;
  TCanvas* m_pPrevCanvas = nullptr;
  TSound* m_pFrameSound = nullptr;  // killed when replaced; the sound manager deletes it
  std::wstring m_strFrameSound;
  TCanvas* m_pCurrentCanvas = nullptr;
  int m_nFrameSoundTag = 0;
  BOOL m_bSwitching = FALSE;
  BOOL m_bEmbedded = FALSE;
  std::atomic<int> m_iFrameSoundState{0};
  std::list<TCanvas*> m_listCanvases;
  std::map<WORD, std::unique_ptr<TCanvasEntry>> m_mapCanvases;
  std::vector<TWnd*> m_arrBars;
  int m_iMinTrackWidth = 0;
  int m_iMinTrackHeight = 0;
  int m_iMaxTrackWidth = 0;
  int m_iMaxTrackHeight = 0;
  int m_iEdgeX = 2;
  int m_iEdgeY = 2;
  BOOL m_bTransitionFill = FALSE;
  UINT m_nIDHelp = 0;
  RECT m_rcMinimize{0, 0, 0, 0};
  RECT m_rcClose{0, 0, 0, 0};
  HICON m_hFrameIcon = nullptr;  // the window's own icon from GetCreateParams

 private:
  // Drops the canvas of an entry: every reference to it cleared, then deleted.
  void DropCanvas(TCanvasEntry& entry);
  void KeepSharedBrowser(HWND canvas);
  void ForgetCanvas(TCanvas* canvas);
  void TrimCache(UINT requestedId);
  void OnFrameSoundEvent(SoundEvent* event);
  bool OnBrowserNotify(plat::NMHDR* header);
  // Waits for the end of the synchronous frame sound, at most its length plus the margin.
  void WaitForFrameSound(DWORD lengthMs);
};
