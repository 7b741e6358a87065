// The base of the system's dialogs: a dialog whose client area shows a background picture from
// an animation resource (the window sized to that picture when shown), drawn with its own copy
// of the main frame's palette, with white dialog colours, the Enter and Escape keys swallowed,
// optional dragging by the body for pop-up dialogs, and the child-layout machinery of screens
// and panels (layout records in a ToyList).
#pragma once

#include <memory>
#include <string>

#include "framework/FocusItemList.h"
#include "framework/ToyList.h"
#include "platform/controls/Dialog.h"
#include "platform/draw/CGdiObject.h"

class TResourceBackDrop;

inline constexpr UINT WM_SHAPED_BUTTON_CLICKED = WM_APP + 11;

class TDialog : public plat::CDialog {
  DECLARE_DYNCREATE(TDialog)

 public:
  static constexpr UINT kDefaultTemplate = 164;
  static constexpr WPARAM kCloseCommand = 160;

  TDialog();
  TDialog(UINT templateId, plat::CWnd* parent, const std::wstring& background, const std::wstring& name2,
          int dragBody, int option);
  ~TDialog() override;

  // Loads the background picture by name, else the name followed by "_800", else none.
  void SetBackground(const std::wstring& name);
  void SetBackColor(COLORREF color);
  COLORREF GetBackColor() const { return m_crBack; }
  virtual void SetRect(const RECT* rc) { m_rcDesign = *rc; }
  virtual RECT GetRect() { return m_rcDesign; }
  virtual HBRUSH OnCtlColorDlg(HDC hdc);

  // A layout for a child at rc (in and out: the rectangle for the current client area).
  std::unique_ptr<TCtrlLayout> AddChildWithLayout(int posKind, int sizeKind, RECT& rc);
  ToyList::Node* AddChild(plat::CWnd* child, std::unique_ptr<TCtrlLayout> layout,
                          std::unique_ptr<TFocusItem> item = nullptr);
  BOOL RemoveChild(plat::CWnd* child);
  TCtrlLayout* FindChildLayout(plat::CWnd* child);
  void AddFocusItem(plat::CWnd* child, std::unique_ptr<TFocusItem> item);
  // Frames the visible focus items with their rings.
  void DrawFrames(plat::CDC* dc);

  void SetPlacement(const RECT& rc) { m_rcPlacement = rc; }
  // The sizes of the five frame pieces around the picture (index 0 to 4).
  void SetFramePiece(int index, const RECT& rc);
  void SetCloseBox(std::unique_ptr<plat::CWnd> box) { m_pCloseBox = std::move(box); }
  int GetBackMode() const { return m_iBackMode; }
  TResourceBackDrop* GetBackPicture() const { return m_pBackPicture.get(); }
  plat::CPalette* GetDialogPalette() const { return m_pDlgPalette.get(); }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;

 protected:
  HBRUSH OnCtlColor(UINT msg, HDC hdc, HWND control) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(plat::CREATESTRUCTW* cs) override;
  BOOL OnEraseBkgnd(HDC hdc) override;
  void OnShowWindow(BOOL show, UINT status) override;
  LRESULT OnNcHitTest(POINT screenPt) override;
  BOOL OnNcActivate(BOOL active) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  std::unique_ptr<plat::CPalette> m_pDlgPalette;
  COLORREF m_crBack = 0;
  std::unique_ptr<plat::CWnd> m_pCloseBox;
  int m_bDragBody = 0;
  int m_iOption = 0;
  std::unique_ptr<ToyList> m_pToyList = std::make_unique<ToyList>();
  FocusItemList m_pItemList;
  RECT m_rcClient{};
  BOOL m_bApplyLayouts = TRUE;
  int m_iBackMode = 0;
  RECT m_rcPlacement{};
  RECT m_arrFrame[5]{};
  std::unique_ptr<TResourceBackDrop> m_pBackPicture;
  std::wstring m_strBack;
  std::wstring m_strName2;
  BOOL m_bNcActive = FALSE;
  plat::CBrush m_backBrush;
  RECT m_rcDesign{};
};
