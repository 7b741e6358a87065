/*
 * Turns a range, a position and a strip rectangle into the geometry of a vertical scroll bar,
 * paints it, and translates mouse input into WM_VSCROLL messages. Drawing, hit testing and
 * dragging share the same thumb calculation, so a press lands on what was painted. Only Set
 * changes the position: the mouse handlers merely send codes, and the bar moves when the control
 * answers by calling Set again.
 */
#include "platform/controls/ScrollBar.h"

#include <algorithm>

#include "platform/controls/OwnerDraw.h"
#include "platform/draw/Gdi.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"

namespace plat {

namespace {
constexpr COLORREF kTrack = 0x00E0E0E0;
constexpr COLORREF kButton = 0x00C0C0C0;
constexpr int kMinThumb = 8;

void SendScroll(HWND control, int code, int position = 0) {
  SendMessageW(control, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)), 0);
}
}  // namespace

void ScrollBar::Set(int total, int visible, int position, const RECT& strip) {
  m_total = std::max(0, total);
  m_visible = std::max(0, visible);
  // The inner max keeps the upper bound at 0 when everything fits: total 10 and visible 20 give
  // position 0.
  m_position = std::clamp(position, 0, std::max(0, m_total - m_visible));
  m_strip = strip;
}

int ScrollBar::TrackLength() const { return std::max(0, static_cast<int>(m_strip.bottom - m_strip.top) - 2 * kWidth); }

int ScrollBar::ThumbLength() const {
  if (m_total <= 0) return TrackLength();
  // A strip 132 high has a track of 100, so 10 visible of 50 give a thumb of 20, while 10 of 1000
  // give 1, raised to 8. The lower bound shrinks with the track because clamp needs it no higher
  // than the upper one.
  return std::clamp(TrackLength() * m_visible / m_total, std::min(kMinThumb, TrackLength()), TrackLength());
}

RECT ScrollBar::ThumbRect() const {
  const int range = std::max(1, m_total - m_visible);
  const int free = TrackLength() - ThumbLength();
  const int top = m_strip.top + kWidth + (m_total > m_visible ? free * m_position / range : 0);
  return RECT{m_strip.left, top, m_strip.right, top + ThumbLength()};
}

ScrollBar::Part ScrollBar::HitTest(POINT pt) const {
  if (!Needed() || pt.x < m_strip.left || pt.x >= m_strip.right || pt.y < m_strip.top || pt.y >= m_strip.bottom)
    return Part::None;
  if (pt.y < m_strip.top + kWidth) return Part::LineUp;
  if (pt.y >= m_strip.bottom - kWidth) return Part::LineDown;
  const RECT thumb = ThumbRect();
  if (pt.y < thumb.top) return Part::PageUp;
  if (pt.y >= thumb.bottom) return Part::PageDown;
  return Part::Thumb;
}

int ScrollBar::PositionForDrag(int grabPosition, int dy) const {
  const int free = TrackLength() - ThumbLength();
  const int range = std::max(0, m_total - m_visible);
  if (free <= 0) return grabPosition;
  // The drag is measured from the grab point, not from the last move, so rounding does not build
  // up. With 80 free pixels, a range of 40, grab position 10 and dy 5, the pixel is 20 + 5 = 25,
  // and adding half of free rounds 12.5 to 13.
  const int startPixel = free * grabPosition / std::max(1, range);
  const int pixel = std::clamp(startPixel + dy, 0, free);
  return std::clamp((pixel * range + free / 2) / free, 0, range);
}

void ScrollBar::Draw(HDC hdc) const {
  if (!Needed()) return;
  FillSolidRect(hdc, &m_strip, kTrack);
  const RECT up{m_strip.left, m_strip.top, m_strip.right, m_strip.top + kWidth};
  const RECT down{m_strip.left, m_strip.bottom - kWidth, m_strip.right, m_strip.bottom};
  const RECT thumb = ThumbRect();
  for (const RECT& rc : {up, down, thumb}) {
    FillSolidRect(hdc, &rc, kButton);
    Draw3dRect(hdc, &rc, 0x00FFFFFF, 0x00808080);
  }
  const int cx = (m_strip.left + m_strip.right) / 2;
  const HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  const HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  FillTriangle(hdc, POINT{cx - 4, up.top + 10}, POINT{cx + 4, up.top + 10}, POINT{cx, up.top + 5});
  FillTriangle(hdc, POINT{cx - 4, down.top + 6}, POINT{cx + 4, down.top + 6}, POINT{cx, down.top + 11});
  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
}

bool ScrollBar::OnButtonDown(HWND control, POINT pt) {
  switch (HitTest(pt)) {
    case Part::None: return false;
    case Part::LineUp: SendScroll(control, SB_LINEUP); break;
    case Part::LineDown: SendScroll(control, SB_LINEDOWN); break;
    case Part::PageUp: SendScroll(control, SB_PAGEUP); break;
    case Part::PageDown: SendScroll(control, SB_PAGEDOWN); break;
    case Part::Thumb:
      // A thumb press sends nothing yet; the remembered point and position are the base for each
      // later move.
      m_dragging = true;
      m_grabY = pt.y;
      m_grabPosition = m_position;
      break;
  }
  m_pressed = true;
  SetCapture(control);
  return true;
}

void ScrollBar::OnMouseMove(HWND control, POINT pt) {
  if (!m_dragging) return;
  SendScroll(control, SB_THUMBTRACK, PositionForDrag(m_grabPosition, pt.y - m_grabY));
}

void ScrollBar::OnButtonUp(HWND control) {
  if (!m_pressed) return;
  const bool dragged = m_dragging;
  // Cleared before the capture is released and messages go out, so a handler that gets back here
  // finds the press already over.
  m_pressed = m_dragging = false;
  if (GetCapture() == control) ReleaseCapture();
  if (dragged) SendScroll(control, SB_THUMBPOSITION, m_position);
  SendScroll(control, SB_ENDSCROLL);
}

}  // namespace plat
