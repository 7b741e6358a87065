// A six-state text toggle of the options screen: checked, it shows its checked picture and takes
// no clicks; unchecked, it reacts to the mouse like any text button. The screen decides which
// toggle of a group is checked; a click never changes it by itself.
#pragma once

#include "framework/controls/TButtonText.h"

class COptionToggle : public TButtonText {
 public:
  using TButtonText::TButtonText;

  void SetChecked(BOOL checked) {
    m_bChecked = checked;
    m_iStateBase = checked ? 3 : 0;
    m_bEnabled = !checked;
    if (checked) LoseCapture();
    m_bPressed = 0;
    m_bHover = 0;
    ShowState(m_iStateBase, FALSE);
  }

  void OnRelease(int x, int y, UINT flags) override {
    if (m_bChecked) return;
    // The screen checks the toggle when it handles the command; the click leaves it as it is.
    m_bChecked = 1;
    TButtonText::OnRelease(x, y, flags);
  }
};
