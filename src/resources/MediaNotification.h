// A notification of the media manager to its listener (five 32-bit words).
#pragma once

#include "platform/core/WinTypes.h"

class TMediaObject;

struct MediaNotification {
  enum Code : DWORD { Started = 0, Finished = 1, QueueStarted = 2, QueueDone = 3 };

  DWORD m_dwCode = 0;
  TMediaObject* m_pObject = nullptr;
  DWORD m_dwCount1 = 0;
  DWORD m_dwCount2 = 0;
  DWORD m_dwId = 0;
};
