/*
 * Draws a text straight onto the button's surface and switches its frame as the mouse, the checked
 * flag and the enabled flag change. Both creators measure and place the text, build one image per
 * state and then force a draw; from there frame changes go through ShowState. The mouse handlers
 * share the hover, pressed and checked flags, and a click goes out through Fire.
 */
#include "resources/TImageButton.h"

#include "framework/text/TTextManager.h"
#include "framework/base/WinApp.h"
#include "platform/draw/RectFunctions.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

TImageButton::TImageButton(UINT textFlags) : m_pTextManager(GetTextManager()), m_nTextFlags(textFlags) {}

TImageButton::~TImageButton() { DeleteItems(); }

// Frames 0, 3 and 5 fall through to the normal style, so disabled and pressed text differ from
// normal by the missing underline and, for pressed, by position.
TTextStyle* TImageButton::StyleOf(int frame) const {
  if (frame == 1) return m_pStyleHover;
  if (frame == 2 || frame == 4) return m_pStyleChecked;
  return m_pStyleNormal;
}

void TImageButton::Measure() {
  TTextStyle* style = StyleOf(m_iState);
  if (!m_pTextManager || !style) return;
  const SIZE size = m_pTextManager->MeasureText(style, m_strText, RECT{0, 0, m_iWidth, m_iHeight}, m_nTextFlags);
  m_rcText = RECT{0, 0, size.cx, size.cy};
}

// Needs m_rcText measured first. The alignment counts the cells of a 3 by 3 grid row by row: 5 is
// column 2, row 1, so a 40 by 10 text in a 100 by 30 button lands at (60, 10). Other values leave
// the offset alone.
void TImageButton::PlaceByAlign() {
  const int dx = m_iWidth - m_rcText.right;
  const int dy = m_iHeight - m_rcText.bottom;
  if (m_nAlign < 0 || m_nAlign > 8) return;
  const int xs[3] = {0, dx / 2, dx};
  const int ys[3] = {0, dy / 2, dy};
  m_ptTextOffset = POINT{xs[m_nAlign % 3], ys[m_nAlign / 3]};
}

void TImageButton::PlaceByFlags() {
  if (m_nTextFlags & plat::DT_CENTER) {
    m_ptTextOffset = POINT{(m_iWidth - m_rcText.right) / 2, 0};
  } else if (m_nTextFlags & plat::DT_RIGHT) {
    m_ptTextOffset = POINT{m_iWidth - m_rcText.right, 0};
  }
}

BOOL TImageButton::Create(const std::wstring& text, int left, int top, int right, int bottom, plat::CWnd* parent,
                          int normalStyle, int hoverStyle, int checkedStyle) {
  if (m_pTextManager) {
    m_pStyleNormal = m_pTextManager->GetStyle(normalStyle);
    m_pStyleHover = m_pTextManager->GetStyle(hoverStyle);
    m_pStyleChecked = m_pTextManager->GetStyle(checkedStyle);
  }
  m_strText = text;
  SetStateCount(6);
  if (!TToy::Create(left, top, right - left, bottom - top, parent)) return FALSE;
  Measure();
  PlaceByAlign();
  // The hit rectangle is the text's own, moved to where the text was placed, so it has to follow
  // PlaceByAlign.
  m_rcHit = m_rcText;
  plat::OffsetRect(&m_rcHit, m_ptTextOffset.x, m_ptTextOffset.y);
  BuildStateImages();
  ShowState(m_iState, TRUE);
  m_bLaidOut = 1;
  return TRUE;
}

BOOL TImageButton::CreateEx(const std::wstring& text, int left, int top, int right, int bottom, plat::CWnd* parent,
                            int style) {
  if (m_pTextManager) m_pStyleNormal = m_pTextManager->GetStyle(style);
  m_strText = text;
  SetStateCount(1);
  if (!TToy::Create(left, top, right - left, bottom - top, parent)) return FALSE;
  SetTracking(FALSE);
  BuildStateImages();
  PlaceByFlags();
  ShowState(m_iState, TRUE);
  m_bLaidOut = 1;
  return TRUE;
}

void TImageButton::SetText(const std::wstring& text) {
  if (text == m_strText) return;
  m_strText = text;
  DeleteItems();
  BuildStateImages();
  PlaceByFlags();
  ShowState(m_iState, TRUE);
}

void TImageButton::BuildStateImages() {
  Measure();
  DeleteItems();
  const int depth = GetSurface() ? GetSurface()->m_iDepth : 8;
  // On an 8-bit surface the fill is a palette index, not a colour; without a surface 8 bits are
  // assumed.
  const COLORREF fill = depth == 8 ? static_cast<COLORREF>(m_iFillIndex) : m_crFill;
  for (int i = 0; i < m_iStateCount; ++i) {
    m_arrStateImages.push_back(std::make_unique<TBackDrop>(m_rcText.right, m_rcText.bottom, fill, depth));
    DrawFrameText(m_arrStateImages.back().get(), i, 0, 0);
  }
}

void TImageButton::DrawFrameText(TBackDrop* target, int frame, int x, int y) {
  TTextStyle* style = StyleOf(frame);
  if (!target || !style || !m_pTextManager) return;
  const RECT rc{x, y, x + m_rcText.right, y + m_rcText.bottom};
  if (frame == 0 || frame == 1 || frame == 4) {
    m_pTextManager->DrawTextUnderlined(target, style, m_strText, rc, m_nTextFlags, nullptr);
  } else {
    m_pTextManager->DrawTextInRect(target, style, m_strText, rc.left, rc.top, rc.right, rc.bottom, m_nTextFlags, nullptr);
  }
}

// force is for redraws where the text or surface changed but the frame did not. The state is
// stored even without a surface, so a later redraw can show it. The background goes first to cover
// the old text, and frame 5 sits one pixel lower.
void TImageButton::ShowState(int state, BOOL force) {
  if (state == m_iState && !force) return;
  m_iState = state;
  if (!GetSurface()) return;
  DrawBackground(nullptr);
  DrawFrameText(GetSurface(), state, m_ptTextOffset.x, m_ptTextOffset.y + (state == 5 ? 1 : 0));
  if (m_hWnd) Invalidate(FALSE);
}

// Only a six-state button can be checked; others return 0 unchanged. Checked gives frame 4 or,
// while disabled, 2; unchecked gives 0 or 3.
int TImageButton::SetChecked(int checked) {
  if (m_iStateCount != 6) return 0;
  m_bChecked = checked ? 1 : 0;
  if (m_bChecked) {
    ShowState(m_bEnabled ? 4 : 2, FALSE);
  } else {
    ShowState(m_bEnabled ? 0 : 3, FALSE);
  }
  return 1;
}

void TImageButton::Enable(BOOL enable) {
  if (m_iStateCount != 6) return;
  m_bEnabled = enable;
  if (enable) {
    ShowState(m_bChecked ? 4 : 0, FALSE);
  } else {
    ShowState(m_bChecked ? 2 : 3, FALSE);
  }
}

void TImageButton::OnPress(int, int, UINT) {
  if (!m_bHover || !m_bEnabled) return;
  m_bPressed = 1;
  if (m_iStateCount > 1) ShowState(5, FALSE);
}

void TImageButton::OnRelease(int, int, UINT) {
  if (m_bHover && m_bEnabled) {
    // Flag and frame are set before Fire, so the receiver of the click already finds the button
    // selected.
    m_bChecked = 1;
    ShowState(4, FALSE);
    m_bFired = 1;
    Fire();
    LoseCapture();
    m_bPressed = 0;
  } else if (m_bPressed) {
    LoseCapture();
    m_bPressed = 0;
    ShowState(0, FALSE);
  }
  Invalidate(FALSE);
}

void TImageButton::OnMouseEnter(int, int) {
  m_bHover = 1;
  if (m_iStateCount > 1) ShowState(m_bPressed && m_iStateCount > 2 ? m_iState : 1, FALSE);
  if (m_bHandCursor) plat::SetCursor(m_hHandCursor);
}

// Leaving also ends the press, so a release outside finds both flags cleared and does no more than
// repaint.
void TImageButton::OnMouseLeave(int, int) {
  m_bHover = 0;
  m_bPressed = 0;
  ShowState(0, FALSE);
  if (m_bHandCursor) plat::SetCursor(m_hArrowCursor);
}

void TImageButton::Fire() {
  // The click notification alone: the selected frame stays shown.
  SendClick();
  m_bFired = 0;
}

// Both creators set the flag as their last step, which holds back refresh drawing until the text
// has been placed.
void TImageButton::OnPositionRefresh() {
  if (m_bLaidOut) ShowState(m_iState, TRUE);
}

void TImageButton::OnSizeRefresh() {
  if (m_bLaidOut) ShowState(m_iState, TRUE);
}

BOOL TImageButton::HitTest(int x, int y) { return plat::PtInRect(&m_rcHit, POINT{x, y}); }

plat::CWnd* TImageButton::SetParentWindow(plat::CWnd* parent) {
  plat::CWnd* old = GetParent();
  SetParent(parent);
  m_pParentWnd = parent;
  return old;
}
