// The base of the system's dialogs: a dialog whose client area shows a background picture from
// an animation resource held by a windowless animated picture (the window sized to that picture
// and its five frame pieces when shown), drawn with its own copy
// of the main frame's palette, with white dialog colours, the Enter and Escape keys swallowed,
// optional dragging by the body for pop-up dialogs, and the child-layout machinery of screens
// and panels (layout records in a ToyList).
#pragma once

#include <memory>
#include <string>

#include "framework/windows/FocusItemList.h"
#include "framework/controls/ToyList.h"
#include "platform/controls/Dialog.h"
#include "platform/draw/CGdiObject.h"

class CAnimation;
class TResourceAnimation;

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
  // The sizes of the five frame pieces around the picture (index 0 to 4): 0 and 1 are strips
  // across the top, 2 and 3 run down the left and right sides, 4 is a strip across the bottom.
  void SetFramePiece(int index, const RECT& rc);
  // The bitmaps of a frame piece for the active and the inactive caption (the dialog owns them;
  // without an inactive one the active one is drawn in both states).
  void SetFramePieceBitmaps(int index, HBITMAP active, HBITMAP inactive);
  void SetCloseBox(std::unique_ptr<plat::CWnd> box) { m_pCloseBox = std::move(box); }
  int GetBackMode() const { return m_iBackMode; }
  CAnimation* GetBackAnimation() const { return m_pBackAnim.get(); }
  TResourceAnimation* GetBackResource() const { return m_pBackResource; }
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

  // The size of the background picture's first frame (0 x 0 without one).
  SIZE BackPictureSize() const;
  // Draws the frame pieces that have bitmaps around inner, the rectangle left for the picture.
  void DrawFramePieces(plat::CDC* dc, const RECT& client, RECT* inner);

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
  plat::CBitmap m_arrFrameBitmaps[5][2];
  std::unique_ptr<CAnimation> m_pBackAnim;
  TResourceAnimation* m_pBackResource = nullptr;
  std::wstring m_strBack;
  plat::CFont m_font1;
  plat::CFont m_font2;
  std::wstring m_strName2;
  BOOL m_bNcActive = FALSE;
  plat::CBrush m_backBrush;
  RECT m_rcDesign{};
};
