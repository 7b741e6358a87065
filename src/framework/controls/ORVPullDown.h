// The slide-down hint: a small topmost window that shows a hint text next to a control, sized to
// the text, opening with a short slide (drawn inside the hint window, so it slides out of its
// anchor edge), staying while the mouse is over it or its owner control and closing when it loses
// the mouse capture, when the mouse is over no window, or on a click outside it and its owner.
// Rectangles are in screen coordinates.
#pragma once

#include <memory>
#include <string>

#include "framework/base/TCallback.h"
#include "framework/windows/TWnd.h"
#include "platform/draw/CGdiObject.h"

class ORVPullDown : public TWnd {
 public:
  ORVPullDown();
  ~ORVPullDown() override;

  void SetFont(plat::CFont* font);
  void SetPalette(plat::CPalette* palette) override;
  void SetAnchor(const RECT* rc) { m_stAnchor = rc ? *rc : RECT{}; }
  void SetText(const std::wstring& text);
  void SetPosition(int left, int top, int right, int bottom);
  BOOL Create();
  void SlideDown(plat::CWnd* owner);
  void Close();
  bool IsOpen() const { return m_iOpen != 0; }
  const RECT& GetRect() const { return m_stRect; }
  using TWnd::Create;

  int m_iMarginLeft = 10;
  int m_iMarginRight = 10;
  COLORREF m_iBackColor = 0x800000;
  COLORREF m_iTextColor = 0x80FFFF;
  double m_dSlideSeconds = 0.2;
  int m_iFitToText = 0;
  int m_iDownward = 1;
  std::unique_ptr<TCallback> m_pOnClose;

 protected:
  void OnPaint() override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnCaptureChanged(HWND newCapture) override;
  void OnLButtonDown(UINT flags, POINT pt) override;

 private:
  void FitToText(RECT& r);
  void DrawHint(HDC dc, int width, int height);
  void ApplyRect();

  RECT m_stRect{};
  int m_iRefit = 0;
  int m_iMovePending = 0;
  int m_iOpen = 0;
  RECT m_stAnchor{};
  plat::CWnd* m_pOwnerWnd = nullptr;
  std::unique_ptr<plat::CPalette> m_pOwnPalette;
  std::unique_ptr<plat::CFont> m_pFont;
  std::wstring m_strText;
};
