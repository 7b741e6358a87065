// The base of the program's screens: the standard furniture of a screen (section icon, title,
// subtitle, instruction text, help button, main-pane border, the information pane's bevel box
// and, on request, a side panel with the activity-options menu), built in ConstructObjects from
// virtual queries a screen overrides. A rectangle query fills a RECT and returns FALSE when the
// screen has no such element; a name query returns empty text for none.
//
// Every screen is designed for an 800 x 600 client area: children registered with a layout
// record are scaled or anchored from the design rectangle (0, 0, 800, 600). The help button, the
// information pane and the side panel's window are placed from the actual client rectangle.
//
// A framework button's command (WM_APP + 100, wParam id, lParam data) reaches the virtual
// OnORVButtonUp; its default, ForwardCanvasCommand, asks the main frame for the screens 500 to
// 999 (the help command 801 among them). Overrides pass the ids they do not know to their base.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/windows/TCanvas.h"
#include "framework/windows/TCtrlLayout.h"
#include "framework/windows/TFocusItem.h"

class CAOMenu;
class TBackDrop;
class TButtonPush;
class TButtonText;
class TPicture;

inline constexpr UINT WM_ORV_BUTTON_UP = WM_APP + 100;

// One border a screen draws around a part of its design area on every paint.
struct PaneBorder {
  RECT m_rcDesign{};  // in the 800 x 600 design frame
  int m_iWidth = 0;   // number of one-pixel rings
  COLORREF m_crColor = 0;
};

class CCanvasBase : public TCanvas {
  DECLARE_DYNCREATE(CCanvasBase)

 public:
  static constexpr int kHelpCommand = 801;
  static constexpr int kDesignWidth = 800;
  static constexpr int kDesignHeight = 600;

  CCanvasBase();
  ~CCanvasBase() override;

  // TCanvas operations.
  void ReloadBackDrop() override;
  std::wstring GetPaletteName() override { return {}; }
  std::wstring GetIntroSoundName() override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;

  // The screen's description.
  virtual std::wstring GetSectionIconName() { return {}; }
  virtual BOOL GetSectionIconRect(RECT& rc);
  virtual std::wstring GetTitleText();
  virtual BOOL GetTitleRect(RECT& rc);
  virtual std::wstring GetTitleResName();
  virtual std::wstring GetSubtitleText();
  virtual std::wstring GetSubtitleResName();
  virtual BOOL GetSubtitleRect(RECT& rc);
  virtual BOOL GetSubtitleTextRect(RECT& rc);
  virtual BOOL GetMainPaneRect(RECT& rc);
  virtual BOOL GetInfoPaneRect(RECT& rc);
  virtual int GetPaneThickness() { return GetPaneBorderThick(); }
  virtual plat::CWnd* GetOptionalPanel() { return nullptr; }
  // Builds the activity-options menu as the side panel (the previous one deleted); null when
  // the screen has no side-panel rectangle. `extra` is kept for the screens that pass it.
  virtual CAOMenu* CreateActivityMenu(const std::wstring& header, const std::wstring& prefix, int menuLeft,
                                      int menuTop, int optionsTop, int extra);
  // CreateActivityMenu, then the panel registered with a layout record of those kinds on the
  // side-panel rectangle and, for a border width above 0, framed.
  virtual CAOMenu* CreateSidePanel(const std::wstring& header, int sizeKind, int posKind, const std::wstring& prefix,
                                   int menuLeft, int menuTop, int optionsTop, int borderWidth, COLORREF borderColor,
                                   int extra);
  virtual BOOL IgnoreSidePanel() { return FALSE; }
  virtual BOOL GetSidePanelRect(RECT& rc);
  virtual BOOL GetSidePanelWindowRect(RECT& rc);
  virtual CAOMenu* GetSidePanel() { return m_pSidePanel.get(); }
  // The number of digits of the option numbers in the option variables' names.
  virtual int GetLayoutKind() { return 2; }
  virtual std::wstring GetAOResName();
  virtual void DrawPaneBorder(plat::CDC* dc, const RECT& rc, int width, COLORREF color);
  virtual void FillWindowFrame(COLORREF color);
  virtual void AddPaneBorder(const PaneBorder& border, std::unique_ptr<TCtrlLayout> layout);
  virtual int GetPaneBorderThick() { return m_iPaneBorderThick; }
  virtual int GetPaneBorderThin() { return m_iPaneBorderThin; }
  virtual COLORREF GetPaneBorderColor() { return m_crPaneBorder; }
  virtual BOOL GetInstructionRect(RECT& rc);
  virtual BOOL GetInstructionTextRect(RECT& rc);
  virtual BOOL GetHelpButtonRect(RECT& rc);
  virtual std::wstring GetInstructionText() { return {}; }
  // A framework button's command; 0 handled, 1 not.
  virtual LRESULT OnORVButtonUp(WPARAM id, LPARAM data);

  // The title and subtitle texts (they win over the variables). Before the furniture is built
  // only the text is kept; afterwards a missing label is created with it.
  void SetTitle(const std::wstring& text);
  void SetSubtitle(const std::wstring& text);
  void SetInstructionText(const std::wstring& text);
  // A layout record of these kinds for a child at `rc` in design coordinates; `rc` becomes
  // the rectangle for the current client size.
  std::unique_ptr<TCtrlLayout> CreateItem(int posKind, int sizeKind, RECT& rc);
  // The same placed next to a preceding sibling (position kind 4).
  std::unique_ptr<TCtrlLayout> CreateLinkedItem(int sizeKind, int anchor, TCtrlLayout* previous, int dx, int dy,
                                                RECT& rc);
  // Rings around a laid-out child (width or colour -1: the thin border width, the border colour).
  std::unique_ptr<TFocusItem> CreatePaneBorder(TCtrlLayout* layout, int width, int gap, COLORREF color,
                                               BOOL alwaysDrawn);
  // Rings around a window's current rectangle, with the same defaults.
  std::unique_ptr<TFocusItem> CreateControlBorder(plat::CWnd* wnd, int width, int gap, COLORREF color,
                                                  BOOL alwaysDrawn);
  // The default reaction to a button command: 500 to 999 go to the frame (505 as 751 with 1);
  // 0 when posted, 1 for any other id.
  LRESULT ForwardCanvasCommand(WPARAM id, LPARAM data);
  // The frame's current chapter at the latest activation and at the one before.
  std::wstring GetLastChapter() const { return m_strLastChapter; }
  std::wstring GetPreviousChapter() const { return m_strPreviousChapter; }

  // The furniture (null when the screen has none).
  TPicture* GetSectionIcon() const { return m_pSectionIcon.get(); }
  TButtonText* GetTitleLabel() const { return m_pTitle.get(); }
  TButtonText* GetSubtitleLabel() const { return m_pSubtitle.get(); }
  TButtonText* GetInstructionLabel() const { return m_pInstruction.get(); }
  TButtonPush* GetHelpButton() const { return m_pHelpButton.get(); }
  const std::vector<PaneBorder>& GetPaneBorders() const { return m_arrPaneBorders; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  // Draws "BCK_BEVELBOX" as a nine-part frame over the information pane into the surface.
  void DrawBevelBox();
  // The client rectangle (kept for the layout queries).
  RECT ClientRect();

 private:
  void CreateTitleLabel();
  void CreateSubtitleLabel();

  std::vector<PaneBorder> m_arrPaneBorders;
  std::vector<std::unique_ptr<TCtrlLayout>> m_arrPaneLayouts;
  int m_iPaneBorderThick = 0;
  int m_iPaneBorderThin = 0;
  COLORREF m_crPaneBorder = 0;
  std::unique_ptr<TPicture> m_pSectionIcon;
  std::unique_ptr<TButtonText> m_pTitle;
  std::wstring m_strTitleOverride;
  std::wstring m_strSubtitleOverride;
  std::unique_ptr<TButtonText> m_pSubtitle;
  std::unique_ptr<CAOMenu> m_pSidePanel;
  RECT m_rcLastClient{};
  BOOL m_bFurnished = FALSE;
  std::unique_ptr<TBackDrop> m_pBevel;
  std::unique_ptr<TButtonPush> m_pHelpButton;
  std::wstring m_strLastChapter = L"-1";
  std::wstring m_strPreviousChapter = L"-2";
  std::unique_ptr<TButtonText> m_pInstruction;
};
