// The framework's text entry field: an edit control with its own colours, an optional text limit,
// a read-only mode that also refuses focus and typing, an optional flyover text colour, an
// input-finished callback (focus lost or Enter), and an optional frame of its own: a small bitmap
// button beside the text and a one-pixel black line along the bottom.
//
// To the parent: WM_APP + 63 (control id, the edit's window) when the frame button is clicked,
// WM_APP + 67 (the id given to Create, 0) on every left-button release in the field.
#pragma once

#include <memory>
#include <string>

#include "framework/base/TCallback.h"
#include "platform/controls/EditControl.h"
#include "platform/core/RuntimeClass.h"
#include "platform/draw/CGdiObject.h"

class TTextManager;

class TEdit : public plat::CEdit {
  DECLARE_DYNCREATE(TEdit)

 public:
  static constexpr UINT kFrameButtonClicked = WM_APP + 63;
  static constexpr UINT kButtonReleased = WM_APP + 67;

  // What the input-finished callback receives.
  struct TFinished {
    TEdit* edit;
    DWORD data;
  };

  TEdit();
  TEdit(int limit, COLORREF textColour, COLORREF backColour, void* owner);
  ~TEdit() override;

  BOOL Create(DWORD style, const RECT& rc, plat::CWnd* parent, UINT id) override;
  using plat::CEdit::Create;
  void SetText(const std::wstring& text);
  void SetTextColor(COLORREF colour, BOOL redraw);
  void SetBackColor(COLORREF colour, BOOL redraw);
  void SetTextStyle(WORD number);
  void SetFont(plat::CFont* font);
  void SetReadOnly(BOOL readOnly);
  void SetFlyover(BOOL on, COLORREF colour);
  void SetKillFocusCallback(const TCallback* callback);
  void SetCallbackData(DWORD data) { m_dwCallbackData = data; }
  BOOL SetFrameBitmap(int id);
  void ShowFrameButton(BOOL on);
  void SetPlainFrame(BOOL plain) { m_bPlainFrame = plain; }
  void SetPalette(plat::CPalette* palette);
  void Repaint();

  virtual void OnKillFocus();
  // Enter pressed in the field; finishes the input as losing the focus does.
  virtual void OnEnter() { OnKillFocus(); }
  virtual void OnEscapeKey() {}

  BOOL PreTranslateMessage(plat::MSG* msg) override;
  BOOL DestroyWindow() override;

  COLORREF GetTextColour() const { return m_crText; }
  const RECT& GetButtonRect() const { return m_rcButton; }

  int m_bBottomLine = 0;

 protected:
  // The object given to the constructor, kept for derived fields.
  void* GetOwner() const { return m_pOwner; }
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSetFocus(HWND oldFocus) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT, POINT) override {}
  void OnRButtonUp(UINT, POINT) override {}
  void OnRButtonDblClk(UINT, POINT) override {}
  void OnMouseMove(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;
  void OnNcCalcSize(BOOL calcValidRects, plat::NCCALCSIZE_PARAMS* params) override;
  void OnNcPaint() override;
  LRESULT OnNcHitTest(POINT screenPt) override;

 public:
  // Gives the area the embossed look of a disabled button: a mask of the pixels that are not the
  // button face or highlight colour, copied through the highlight colour one pixel right and down
  // and through the shadow colour in place.
  static void DrawDisabledBitmap(HDC hdc, int x, int y, int width, int height);

 private:
  void RemakeBrush();
  void AskFrameLayout();
  // A press on the frame button (point in the parent's client coordinates); false when elsewhere.
  bool PressFrameButton(POINT parentPt);
  void DrawFrameButton(HDC hdc, const RECT& rc);
  SIZE FrameBitmapSize() const;
  bool FrameButtonOn() const { return m_bShowButton && m_hFrameBitmap; }

  int m_iLimit = 0;
  COLORREF m_crText = 0;
  COLORREF m_crBack = 0;
  UINT m_nId = 0;
  plat::CBrush m_Brush;
  int m_bPlainFrame = 1;
  int m_bColoursChanged = 0;
  std::unique_ptr<plat::CPalette> m_pPalette;
  DWORD m_dwCallbackData = 0;
  int m_bReadOnly = 0;
  int m_bShowButton = 0;
  int m_bFrameChangePending = 1;
  void* m_pOwner = nullptr;
  RECT m_rcButton;
  RECT m_rcBottomLine;
  HBITMAP m_hFrameBitmap = nullptr;  // the registered bitmap; not owned
  WORD m_wButtonFlags = 4;
  WORD m_wLeftMargin = 1;
  WORD m_wRightMargin = 1;
  std::unique_ptr<TCallback> m_pCallback;
  std::wstring m_strText;
  std::unique_ptr<plat::CFont> m_pFont;
  WORD m_wTextStyle = 0;
  UINT m_nCursor = 0;
  TTextManager* m_pTextManager = nullptr;
  int m_bFlyover = 0;
  COLORREF m_crNormalText = 0;
  COLORREF m_crFlyoverText = 0;
  int m_bHoverCapture = 0;
};
