// The framework's tooltip control: the platform tooltip with a text buffer of its own, from which
// its owner answers the tooltip's request for text (TTN_NEEDTEXT).
#pragma once

#include <string>

#include "platform/controls/ToolTipControl.h"

class TToolTip : public plat::CToolTipCtrl {
 public:
  static constexpr std::size_t kTextCapacity = 525;

  TToolTip(int first, int second) : m_iFirst(first), m_iSecond(second) {}
  ~TToolTip() override;

  // Copies the text (cut to 525 characters) into the buffer and returns the buffer, which stays
  // valid while the tip shows.
  wchar_t* OnNeedText(const std::wstring& text);
  // Hides a tip on show and lets the next one start afresh.
  void Reset();

  int m_iFirst;
  int m_iSecond;

 private:
  wchar_t m_szTipText[kTextCapacity + 1] = {};
};
