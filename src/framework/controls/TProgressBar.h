// A progress bar painted in two flat colours, double-buffered, without border or non-client area.
// The bar's width is position x width / (upper - lower) in integers (the position is not reduced
// by the lower end); a range whose lower end is not below its upper end paints nothing.
#pragma once

#include "platform/controls/ProgressControl.h"

class TProgressBar : public plat::CProgressCtrl {
 public:
  TProgressBar() = default;

  BOOL Create(const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rc, plat::CWnd* parent,
              UINT id) override;
  void SetBkColor(COLORREF colour) { m_crBack = colour; }
  void SetBarColor(COLORREF colour) { m_crBar = colour; }
  void SetRange(int lower, int upper);
  int SetPos(int pos);
  int SetStep(int step);
  int GetPos() const { return m_nPos; }
  // The filled width in a bar of that width; -1 when the range paints nothing.
  int BarWidth(int clientWidth) const;

 protected:
  void OnNcPaint() override {}
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC hdc) override;

 private:
  void PaintInto(HDC hdc);
  void Repaint();

  COLORREF m_crBar = 255;
  COLORREF m_crBack = 0;
  int m_nPos = 0;
  int m_nLower = 0;
  int m_nUpper = 99;
  int m_nStep = 1;
};
