// One of the conversation screen's two mode buttons (practice, converse): a six-state text button
// that shows itself checked while its mode is in force and then takes no clicks, so only the
// other mode's button can switch.
#pragma once

#include "framework/controls/TButtonText.h"

class CConversationModeButton : public TButtonText {
 public:
  CConversationModeButton() : TButtonText(0) {}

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
