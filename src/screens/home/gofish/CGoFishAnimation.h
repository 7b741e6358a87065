// An animated button of the card game's table (door, switches, microphone, eyes, painting,
// arrows, bottles, rules): placed by its layout string, a click posts WM_APP + 11 (command id,
// the animation) to the parent, and with the hover flag setting the cursor posts WM_APP + 27. A
// play that is stopped shows frame 0 again.
#pragma once

#include <string>

#include "framework/controls/CAnimation.h"

inline constexpr UINT WM_GOFISH_CLICK = WM_APP + 11;
inline constexpr UINT WM_GOFISH_HOVER = WM_APP + 27;

class CGoFishAnimation : public CAnimation {
 public:
  CGoFishAnimation() : CAnimation(1, 50, kDrawDib) {}

  // The id is the command id and the number of the layout string; FALSE when the animation or
  // the window cannot be made.
  BOOL Create(plat::CWnd* parent, const std::wstring& name, int id, WORD cursorId, BOOL show);
  int GetCommandId() const { return m_iCommandId; }
  void SetClickable(BOOL clickable) { m_bClickable = clickable; }
  void SetHover(BOOL hover) { m_bHover = hover; }

 protected:
  void OnPlayStopped() override { SetFrame(0); }
  void OnLButtonUp(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  int m_iCommandId = 0;
  BOOL m_bClickable = TRUE;
  BOOL m_bHover = FALSE;
};
