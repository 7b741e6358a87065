// One item of an animation's named sequence; its values are carried, not interpreted.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

struct SequenceItem {
  LONG m_nFirst = -1;
  LONG m_nSecond = 3;
  std::wstring m_strText;
  LONG m_nLast = 0;
};
