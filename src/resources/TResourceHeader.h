// The 8-byte header in front of every "Resource.trd": version, flag word and type.
#pragma once

#include "platform/core/WinTypes.h"

struct TResourceHeader {
  WORD m_wVersion = 0;
  WORD m_wFlags = 0;
  DWORD m_dwType = 0;
};
