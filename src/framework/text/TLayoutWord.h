// One laid-out word of a TTextLayout: its rectangle (relative to the layout's
// origin), its text without surrounding blanks, and where it starts in the text.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

class TLayoutWord {
 public:
  RECT m_rcWord{};
  std::wstring m_strText;
  int m_iStart = 0;
};
