// One of the two answer-mode radios of the typed and spoken exercises ("Type it", "Speak it"): a
// six-state text button that the dialog checks and makes unclickable while its mode is in force,
// so a click can only come from the other mode.
#pragma once

#include "framework/controls/TButtonText.h"

class CAnswerModeRadio : public TButtonText {
 public:
  CAnswerModeRadio() : TButtonText(0) {}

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
