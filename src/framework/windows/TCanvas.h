// The base of every screen ("canvas"): a borderless child window of the main frame that shows
// a full-window backdrop picture, owns a 256-colour palette, keeps its child controls with
// their layout rules and goes through a fixed activation sequence each time the frame shows it.
//
// Drawing: a canvas draws into a surface of its own (registration flag 0x40000) or into the
// first of two back buffers shared by all canvases; the second always holds the current
// backdrop tiled from the backdrop row offset and is shown while that offset is nonzero.
//
// Activation (ActivateCanvas(TRUE)): render, frame sound stopped, speech wait (0x08), library
// selected, construction on first use (LoadCtrlInfo, InitCanvas, ConstructObjects, then the
// intro sound is posted as WM_APP + 103), the content check, BuildPalette, UpdateObjects when
// the data is not current (or flag 0x04), OnCanvasSetActive. Each canvas remembers the content
// key it last loaded its data with, so a cached canvas reloads when other content was opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/TFocusItem.h"
#include "framework/windows/TWnd.h"
#include "framework/controls/ToyList.h"

struct TCtrlInfo;
class TFrameWindow;
class TResourceBackDrop;
class TResourceCtrlInfo;

inline constexpr UINT WM_CANVAS_INTRO_SOUND = WM_APP + 103;

class TCanvas : public TWnd {
  DECLARE_DYNCREATE(TCanvas)

 public:
  static constexpr DWORD kFlagDestructOnLeave = 0x02;
  static constexpr DWORD kFlagAlwaysUpdate = 0x04;
  static constexpr DWORD kFlagSpeech = 0x08;
  static constexpr DWORD kFlagMovies = 0x10;
  static constexpr DWORD kFlagDefault = 0x800;
  static constexpr DWORD kFlagDroppable = 0x2000;
  static constexpr DWORD kFlagMark = 0x8000;
  static constexpr DWORD kFlagRelease = 0x20000;
  static constexpr DWORD kFlagOwnSurface = 0x40000;

  TCanvas();
  ~TCanvas() override;

  // TWnd operations.
  void BuildPalette() override;
  TBackDrop* GetSurface() override;
  plat::CPalette* GetPalette() override { return m_pCanvasPalette.get(); }
  void SetBackDropOffset(int offset) override;

  virtual BOOL CreateCanvas(plat::CWnd* parent, const std::wstring& canvasName, const std::wstring& backDropName,
                            BOOL ownSurface);
  virtual BOOL OnLink(const std::wstring&) { return FALSE; }
  virtual void ShowCanvas(BOOL show);
  virtual void SetBackDrop(const std::wstring& name);
  virtual void ReloadBackDrop();
  virtual void CreateSurface();
  // Draws the canvas surface at (0, y) while the canvas is shown (used by the frame during a switch).
  virtual void EraseBackground(plat::CDC* dc, int y);
  virtual void GetRectInParent(RECT* rc);
  virtual void OnSelect(UINT, UINT) {}
  virtual void ActivateCanvas(BOOL activate);
  virtual void InitCanvas() {}
  virtual BOOL SelectLibrary(int kind);
  virtual std::wstring GetLibraryName();
  virtual DWORD GetFlags() { return m_dwFlags; }
  virtual UINT RealizePalette();
  virtual void CreatePalette();
  virtual std::wstring GetPaletteName() { return L"BCK_MEDIA"; }
  virtual void SetDesignRect(const RECT* rc) { m_rcDesign = *rc; }
  virtual RECT GetDesignRect() { return m_rcDesign; }
  virtual std::wstring GetIntroSoundName() { return {}; }
  // Called by the frame after every activation.
  virtual void OnActivationFinished() {}
  virtual void OnFlagsChanged() {}
  virtual void ConstructObjects() {}
  virtual void DestructObjects() { OnCanvasKillActive(); }
  virtual void UpdateObjects() {}
  virtual void OnCanvasKillActive() {}
  virtual void OnCanvasSetActive() {}
  virtual void UpdateRender(BOOL force);
  virtual void LoadCtrlInfo();

  void SetFlags(DWORD flags);
  // The layout record of that name, or null.
  TCtrlInfo* GetCtrlInfo(const std::wstring& name);
  // Takes the layout and the item; the node of an existing record for the same window when
  // there is one.
  ToyList::Node* AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                          std::unique_ptr<TFocusItem> item = nullptr);
  // Removes the child's layout record and its focus item.
  void RemoveChild(plat::CWnd* child);
  TCtrlLayout* FindChildLayout(plat::CWnd* child);
  // Replaces the focus item kept for that window, or appends it.
  void AddFocusItem(plat::CWnd* child, std::unique_ptr<TFocusItem> item);
  void UpdateChildLayout(plat::CWnd* child, RECT* rc);
  // Frames the visible focus items with their rings.
  void FillChildAreas(plat::CDC* dc);
  const std::vector<std::unique_ptr<TFocusItem>>& GetItemList() const { return m_pItemList; }

  void SetCanvasId(int id) { m_nCanvasId = id; }
  int GetCanvasId() const { return m_nCanvasId; }
  const std::wstring& GetName() const { return m_strName; }
  const std::wstring& GetBackDropName() const { return m_strBackDrop; }
  TBackDrop* GetBackDrop() const;
  BOOL IsConstructed() const { return m_bConstructed; }
  BOOL IsCanvasActive() const { return m_bActive; }
  BOOL IsCanvasShown() const { return m_bCanvasShown; }
  BOOL GetTransitionFill() const { return m_bTransitionFill; }
  ToyList* GetToyList() const { return m_pToyList.get(); }

  // The shared back buffers (index 0 or 1), or null before the first canvas made them.
  static TBackDrop* GetBackBuffer(int index);
  // Both back buffers made again at that size (display change).
  static void RecreateBackBuffers(int width, int height);
  // Both back buffers deleted (application exit, tests).
  static void DeleteBackBuffers();

 protected:
  // The frame this canvas belongs to: its parent, else the main window; null without one.
  TFrameWindow* GetFrame() const;

  // Its own class (double clicks, arrow, white brush) and the style without WS_BORDER.
  using TWnd::Create;
  BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, plat::CWnd* parent,
              UINT id) override;
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The intro sound, once per registration.
  LRESULT OnIntroSound();

  friend class TFrameWindow;
  // Set by the frame while it answers WM_PALETTECHANGED: the palette is realised in the background.
  BOOL m_bRealizeInBackground = FALSE;

  std::unique_ptr<plat::CPalette> m_pCanvasPalette;
  BOOL m_bTransitionFill = FALSE;
  std::unique_ptr<TResourceBackDrop> m_pBackDrop;
  TBackDrop* m_pRenderedBackDrop = nullptr;
  TResourceCtrlInfo* m_pCtrlInfo = nullptr;
  DWORD m_dwFlags = kFlagDefault;
  BOOL m_bObjectsCurrent = FALSE;
  BOOL m_bConstructed = FALSE;
  std::wstring m_strName;
  std::wstring m_strBackDrop;
  int m_nCanvasId = 0;
  BOOL m_bActive = TRUE;
  BOOL m_bOwnSurface = FALSE;
  RECT m_rcClient{};
  BOOL m_bErased = FALSE;
  BOOL m_bCanvasShown = FALSE;
  std::unique_ptr<ToyList> m_pToyList = std::make_unique<ToyList>();
  std::vector<std::unique_ptr<TFocusItem>> m_pItemList;
  RECT m_rcDesign{};
  // The frame's content key when UpdateObjects last ran.
  std::wstring m_strLoadedContentKey;

 private:
  void ReleaseCtrlInfo();
};
