// A shaped push button drawn from the frames of an animation resource. Its outline is the client
// rectangle, an ellipse, the opaque pixels of a frame or a polygon from the shape string with the
// control's id (ButtonShapeString.h). It sends WM_APP + 10 to its parent on a press and WM_APP + 11
// on a click (wParam the control id, lParam the button); a click is a release inside the window
// region after a press inside while the capture was kept.
#pragma once

#include <memory>
#include <string>

#include "framework/controls/CAnimation.h"
#include "platform/draw/CGdiObject.h"

inline constexpr UINT WM_BUTTON_PRESSED = WM_APP + 10;
inline constexpr UINT WM_BUTTON_CLICKED = WM_APP + 11;

class TButton : public CAnimation {
  DECLARE_DYNCREATE(TButton)

 public:
  static constexpr int kRectangle = 0;
  static constexpr int kEllipse = 1;
  static constexpr int kFrameOutline = 2;
  static constexpr int kPolygon = 3;
  static constexpr int kHitFrameOutline = 4;
  static constexpr int kHitPolygon = 5;
  static constexpr int kHitEllipse = 6;

  TButton() : TButton(0) {}
  explicit TButton(int useTimer);
  ~TButton() override;

  // Prepares a button in place of a placeholder child; the window comes with Create.
  int CreateFromDialogItem(plat::CWnd* parent, const std::wstring& animation, int itemId, const RECT* rc);
  BOOL Create(int shapeType, plat::CWnd* parent, const RECT* rc, int id, int frame, COLORREF key);
  BOOL Create(int shapeType, plat::CWnd* parent, COLORREF key, const RECT* rc, int id, int frame) {
    return Create(shapeType, parent, rc, id, frame, key);
  }
  BOOL Create(plat::CWnd* parent, const RECT* rc, int shapeType, int id, int frame, COLORREF key) {
    return Create(shapeType, parent, rc, id, frame, key);
  }
  void Enable(int enable);

  void SetLabel(const std::wstring& label, COLORREF colour, int align) {
    m_strLabel = label;
    m_iTextColor = colour;
    m_iTextAlign = align;
  }
  void SetLabelFont(std::unique_ptr<plat::CFont> font) { m_pLabelFont = std::move(font); }
  void SetBorder(int drawBorder, int hoverBorder, COLORREF colour) {
    m_iDrawBorder = drawBorder;
    m_iHoverBorder = hoverBorder;
    m_iBorderColor = colour;
  }
  void SetPositionSequence(const std::wstring& name) {
    m_strSequence = name;
    m_iPosFromSequence = 1;
  }
  const std::vector<POINT>& GetOutline() const { return m_pPoints; }
  const RECT* GetStoredRect() const { return m_pStoredRect.get(); }
  int IsHovered() const { return m_iHover; }
  int IsCaptured() const { return m_iCaptured; }

  virtual void DrawFrameIn(plat::CDC* dc, const RECT& rc, int frame);
  virtual void DrawBackground(plat::CDC* dc);
  virtual void DrawLabel(plat::CDC* dc, const RECT& rc);

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonUp(UINT flags, POINT pt) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;
  void OnPaletteChanged(HWND changer) override;

  void BuildShape(int shapeType, int frame, COLORREF key);
  bool InWindowRegion(POINT pt) const;
  bool IsUnderCursor(POINT clientPt) const;
  void Notify(UINT msg);

  RECT m_stEllipseRect{};
  int m_iState = 0;
  int m_iTextAlign = 0;
  int m_iShapeType = 0;
  std::wstring m_strSequence;
  std::wstring m_strLabel;
  COLORREF m_iBorderColor = 0xFF0000;
  COLORREF m_iTextColor = 0;
  int m_iPosFromSequence = 0;
  int m_iEnabled = 1;
  int m_iHover = 0;
  int m_iButtonDown = 0;
  int m_iHoverBorder = 0;
  int m_iDrawBorder = 0;
  int m_iCaptured = 0;
  int m_iCreated = 0;
  int m_iControlId = 0;
  DWORD m_iHelpId = 0;
  plat::CWnd* m_pParent = nullptr;
  std::unique_ptr<RECT> m_pStoredRect;
  std::unique_ptr<plat::CFont> m_pLabelFont;
  plat::CRgn m_rgnWindow;
};
