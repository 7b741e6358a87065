/*
 * Cuts tip text to a fixed buffer, and hides a showing tip by switching the control off and on.
 */
#include "framework/controls/TToolTip.h"

#include <algorithm>

TToolTip::~TToolTip() {
  if (m_hWnd) DestroyWindow();
}

wchar_t* TToolTip::OnNeedText(const std::wstring& text) {
  const std::size_t n = std::min(text.size(), kTextCapacity);
  std::copy_n(text.begin(), n, m_szTipText);
  m_szTipText[n] = L'\0';
  return m_szTipText;
}

void TToolTip::Reset() {
  Activate(FALSE);
  Activate(TRUE);
}
