/*
 * Computes where a child window goes when its parent's client area changes size. SetDesignRect or
 * Bind turns the source rectangle into factors of a parent size, and CalcRect multiplies them by
 * the present client size, applying size rules, position rules and limits in turn. Apply moves the
 * window to the result, while ComputeRect only reports it. Both store it as the current rectangle,
 * which siblings placed against this one or using it as reference read, so records must be
 * computed in dependency order.
 */
#include "framework/windows/TCtrlLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/window/PaintApi.h"
#include "platform/window/WindowApi.h"

namespace {

// Truncation toward zero, saturated so that a huge or undefined product cannot overflow.
int Trunc(float v) {
  // NaN is tested first because it fails every comparison and would reach the cast, which is
  // undefined for values an int cannot hold.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// extent x (1 / whole); 0 for an empty whole, so no factor is ever infinite.
float Factor(int extent, int whole) {
  return whole == 0 ? 0.0f : static_cast<float>(extent) * (1.0f / static_cast<float>(whole));
}

// A zero result doubles as the mark for no aspect, which ByAspect tests before dividing.
float Ratio(int a, int b) { return b == 0 ? 0.0f : static_cast<float>(a) / static_cast<float>(b); }

// w / a, or w unchanged when there is no aspect.
int ByAspect(int w, float a) { return a == 0.0f ? w : Trunc(static_cast<float>(w) / a); }

// A chain longer than this is a loop of siblings; counting stops there.
constexpr int kMaxChain = 10000;

}  // namespace

void TCtrlLayout::SetOffset(int x, int y) {
  m_iOffsetX = x;
  m_iOffsetY = y;
}

// The length is counted once, at linking: a record whose previous has one predecessor gets 2.
// Relinking an earlier sibling later does not update it.
void TCtrlLayout::SetPrevious(TCtrlLayout* previous) {
  m_pPrevious = previous;
  m_iChainLength = 0;
  for (const TCtrlLayout* p = previous; p && m_iChainLength < kMaxChain; p = p->m_pPrevious) ++m_iChainLength;
}

// With a size of 800 x 600 and a source of (200, 150, 400, 300), all four factors are 0.25 and the
// aspect is 200 / 150, about 1.33.
void TCtrlLayout::TakeFactors(int width, int height, const RECT& source) {
  m_fWidthScale = Factor(source.right - source.left, width);
  m_fHeightScale = Factor(source.bottom - source.top, height);
  m_fXScale = Factor(source.left, width);
  m_fYScale = Factor(source.top, height);
  m_fAspect = Ratio(source.right - source.left, source.bottom - source.top);
}

void TCtrlLayout::SetDesignRect(const RECT& design, const RECT& source) {
  TakeFactors(design.right, design.bottom, source);
  // Margins are fixed pixel distances, not factors: a design width of 800 and a right edge at 400
  // keep 400 pixels free in a parent of any width.
  m_iRightMargin = design.right - source.right;
  m_iBottomMargin = design.bottom - source.bottom;
}

// Without a parent window the size is 0 x 0, so scaled sizes become 0 and the minimum size takes
// over.
SIZE TCtrlLayout::ParentSize() const {
  RECT rc{0, 0, 0, 0};
  if (m_pParent && m_pParent->m_hWnd) plat::GetClientRect(m_pParent->m_hWnd, &rc);
  return SIZE{rc.right, rc.bottom};
}

void TCtrlLayout::Bind(plat::CWnd* child) {
  const SIZE parent = ParentSize();
  // Uses the source rectangle, so SetSourceRect must come first. The factors from SetDesignRect
  // are replaced here, but its margins stay.
  TakeFactors(parent.cx, parent.cy, m_rcSource);
  m_pChild = child;
  m_hWnd = child ? child->m_hWnd : nullptr;
}

// The left and top edges, their factors and both margins are kept; only the size factor of that
// axis and the aspect change.
void TCtrlLayout::SetDesignExtent(int axis, int size) {
  const SIZE parent = ParentSize();
  if (axis == 0) {
    m_fWidthScale = Ratio(size, parent.cx);
    m_rcSource.right = m_rcSource.left + size;
  } else if (axis == 1) {
    m_fHeightScale = Ratio(size, parent.cy);
    m_rcSource.bottom = m_rcSource.top + size;
  }
  m_fAspect = Ratio(m_rcSource.right - m_rcSource.left, m_rcSource.bottom - m_rcSource.top);
}

// The size is worked out twice because the two depend on each other: attach modes need a width and
// height to centre or right-align, while margin sizes need the final x and y.
void TCtrlLayout::CalcRect(const RECT& source, RECT& result) const {
  const SIZE parent = ParentSize();
  const int W = parent.cx;
  const int H = parent.cy;
  const float fW = static_cast<float>(W);
  const float fH = static_cast<float>(H);
  const float a = m_fAspect;
  int x = source.left;
  int y = source.top;
  int w = source.right - source.left;
  int h = source.bottom - source.top;
  auto clamp = [&] {
    w = std::min(std::max(w, m_iMinWidth), m_iMaxWidth);
    h = std::min(std::max(h, m_iMinHeight), m_iMaxHeight);
  };

  // 1. Size, first pass.
  switch (m_iSizeKind) {
    case 1: w = Trunc(fW * m_fWidthScale); break;
    case 2: h = Trunc(fH * m_fHeightScale); break;
    case 3:
      w = Trunc(fW * m_fWidthScale);
      h = Trunc(fH * m_fHeightScale);
      break;
    case 4:
      // Height leads here and the width follows from the aspect; kind 5 does the reverse.
      h = Trunc(fH * m_fHeightScale);
      w = Trunc(static_cast<float>(h) * a);
      break;
    case 5:
      w = Trunc(fW * m_fWidthScale);
      h = ByAspect(w, a);
      break;
    // Stretches to keep the right margin: in a parent 1000 wide with margin 50 and x 200, the
    // width is 750.
    case 7: w = W - m_iRightMargin - x; break;
    case 8: h = H - m_iBottomMargin - y; break;
    case 9:
      w = x + Trunc(fW * m_fWidthScale);
      h = H - m_iBottomMargin - y;
      break;
    case 10:
      w = W - m_iRightMargin - x;
      h = H - m_iBottomMargin - y;
      break;
    default: break;
  }
  // 2.
  clamp();
  // 3. Position.
  switch (m_iPosKind) {
    case 1: x = Trunc(fW * m_fXScale); break;
    case 2: y = Trunc(fH * m_fYScale); break;
    case 3:
      x = Trunc(fW * m_fXScale);
      y = Trunc(fH * m_fYScale);
      break;
    case 4:
      // Reads the sibling's last computed rectangle, so the sibling must have been laid out
      // already. Without one, the source position stays.
      if (m_pPrevious) {
        const RECT& p = m_pPrevious->m_rcCurrent;
        const int L = p.left, T = p.top, R = p.right, B = p.bottom;
        const int ox = m_iOffsetX, oy = m_iOffsetY;
        switch (m_iAttach) {
          case 0: x = R + ox; y = T + oy; break;
          case 1: case 12: x = L + ox; y = B + oy; break;
          // Centres beside the sibling: with top 100, bottom 140 and height 20, y is 100 + (40 -
          // 20) / 2 = 110.
          case 2: x = R + ox; y = T + (B - T - h) / 2; break;
          case 3: x = L + (R - w - L) / 2; y = B + 2 * oy; break;
          case 4: x = L + ox; y = T - oy - h; break;
          case 5: x = L - ox - w; y = T; break;
          case 6: x = L + (R - w - L) / 2; y = T - oy - h; break;
          case 7: x = L - ox - w; y = B - h; break;
          case 8: x = L - ox - w; y = T + (B - T - h) / 2; break;
          // The sibling's width taken here survives only with a size kind that leaves the width
          // alone, such as 2 or 8, since the second pass sets it again for the others.
          case 9: x = L + ox; y = B + oy; w = R - L; break;
          case 10: x = R - ox - w; y = B + oy; break;
          case 11: x = R + ox; y = B - h; break;
          case 14: x = L; y = T - oy - h; w = R - L; break;
          case 15: x = R + ox; y = B + oy; break;
          case 16: x = R + ox; y = T + oy - h; break;
          default: break;
        }
      }
      break;
    default: break;
  }
  // 4.
  clamp();
  // 5. Size, second pass, with the final position.
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  switch (m_iSizeKind) {
    // The right edge is truncated rather than the width: 333 x 0.25 + 10 = 93.25 gives edge 93 and
    // width 83.
    case 1: w = Trunc(fW * m_fWidthScale + fx) - x; break;
    case 2: h = Trunc(fH * m_fHeightScale + fy) - y; break;
    case 3:
      w = Trunc(fW * m_fWidthScale + fx) - x;
      h = Trunc(fH * m_fHeightScale + fy) - y;
      break;
    case 4:
      h = Trunc(fH * m_fHeightScale + fy) - y;
      w = Trunc(static_cast<float>(h) * a);
      break;
    case 5:
      w = Trunc(fW * m_fWidthScale + fx) - x;
      h = ByAspect(w, a);
      break;
    case 7: w = W - m_iRightMargin - x; break;
    case 8: h = H - m_iBottomMargin - y; break;
    case 9:
      w = x + Trunc(fW * m_fWidthScale);
      h = H - m_iBottomMargin - y;
      break;
    case 10:
      w = W - m_iRightMargin - x;
      h = H - m_iBottomMargin - y;
      break;
    default: break;
  }
  // 6.
  w = std::max(w, m_iMinWidth);
  h = std::max(h, m_iMinHeight);
  // A reference decides the width outright, so neither width limit applies to it.
  if (m_pReference) {
    w = m_pReference->m_rcCurrent.right - x;
  } else {
    w = std::min(w, m_iMaxWidth);
  }
  // The maximum is applied after the minimum, so it wins if the two conflict.
  h = std::min(h, m_iMaxHeight);
  // 7.
  result = RECT{x, y, x + w, y + h};
}

// Starts from the caller's rectangle instead of the stored source and does not move the window;
// that is left to the caller.
void TCtrlLayout::ComputeRect(RECT& rc) {
  RECT out;
  CalcRect(rc, out);
  m_rcCurrent = out;
  rc = out;
}

void TCtrlLayout::Apply(plat::CWnd* child) {
  // A record whose window is gone is skipped and keeps its last current rectangle, which siblings
  // attached to it go on using.
  if (!child || !plat::IsWindow(child->m_hWnd)) return;
  CalcRect(m_rcSource, m_rcCurrent);
  plat::SetWindowPos(child->m_hWnd, nullptr, m_rcCurrent.left, m_rcCurrent.top, m_rcCurrent.right - m_rcCurrent.left,
                     m_rcCurrent.bottom - m_rcCurrent.top, 0);
  plat::InvalidateRect(child->m_hWnd, nullptr, TRUE);
}
