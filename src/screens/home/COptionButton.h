// A six-state text button used as one choice of an option pair: the screen checks it and makes it
// unclickable while its choice is in force, so a click can only come from the other choice.
#pragma once

#include "framework/controls/TButtonText.h"

class COptionButton : public TButtonText {
 public:
  COptionButton() : TButtonText(0) {}

  // Shows the checked or unchecked normal state (six-state buttons only).
  void SetChecked(int checked) {
    if (m_iStateCount != 6) return;
    m_bChecked = checked ? 1 : 0;
    m_iStateBase = checked ? 3 : 0;
    ShowState(m_iStateBase, TRUE);
  }
  void SetClickable(int clickable) { m_bClickable = clickable; }
  int IsClickable() const { return m_bClickable; }

  void OnPress(int x, int y, UINT flags) override {
    if (m_bClickable) TButtonText::OnPress(x, y, flags);
  }
  void OnRelease(int x, int y, UINT flags) override {
    if (m_bClickable) TButtonText::OnRelease(x, y, flags);
  }

 private:
  int m_bClickable = 1;
};
