// The recording level meter: a child window drawn by the program, black, filled from the
// bottom in green up to the low threshold (10), yellow up to the high one (80) and red above,
// in proportion to the value within its range (0 to 100 at first).
#pragma once

#include "platform/window/CWnd.h"

namespace tallo {

class LevelMeter : public plat::CWnd {
 public:
  LevelMeter() = default;

  // Made over the placeholder control of that id, which it replaces; false when there is none
  // or the window cannot be made.
  BOOL Create(plat::CWnd* parent, int placeholderId);
  void SetRange(int minimum, int maximum);
  // Stores the value and repaints the whole meter.
  void SetValue(int value);
  int GetValue() const { return m_nValue; }

  // Draws the meter for a client area of that size (the window's own painting, in one block).
  void Draw(HDC hdc, int width, int height) const;

  static constexpr COLORREF kBackground = 0x00000000;
  static constexpr COLORREF kGreen = 0x0000FF00;
  static constexpr COLORREF kYellow = 0x0000FFFF;
  static constexpr COLORREF kRed = 0x000000FF;

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC hdc) override;

 private:
  int m_nMinimum = 0;
  int m_nMaximum = 100;
  int m_nLow = 10;
  int m_nHigh = 80;
  int m_nValue = 0;
};

}  // namespace tallo
