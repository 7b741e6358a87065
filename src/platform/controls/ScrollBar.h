// The standard vertical scroll bar that list boxes and multi-line edit fields draw in a strip at
// their right edge: an arrow button at each end, the track, and a thumb sized to the visible part.
// Clicks on it become WM_VSCROLL messages to the control itself, as the platform's window scroll
// bars send them.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

class ScrollBar {
 public:
  static constexpr int kWidth = 16;

  enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

  // The range in units (total, visible, first visible) and the strip in client coordinates.
  void Set(int total, int visible, int position, const RECT& strip);
  bool Needed() const { return m_total > m_visible; }
  const RECT& Strip() const { return m_strip; }
  Part HitTest(POINT pt) const;
  RECT ThumbRect() const;
  // The position a thumb dragged by dy pixels from where it was grabbed gives.
  int PositionForDrag(int grabPosition, int dy) const;
  void Draw(HDC hdc) const;

  // Mouse handling; each sends WM_VSCROLL codes to the control. True when the press was on the bar.
  bool OnButtonDown(HWND control, POINT pt);
  void OnMouseMove(HWND control, POINT pt);
  void OnButtonUp(HWND control);
  bool Dragging() const { return m_dragging; }

 private:
  int TrackLength() const;
  int ThumbLength() const;

  int m_total = 0;
  int m_visible = 0;
  int m_position = 0;
  RECT m_strip;
  bool m_dragging = false;
  bool m_pressed = false;
  int m_grabY = 0;
  int m_grabPosition = 0;
};

}  // namespace plat
