// A lock over a critical section, in the class library's lockable-object form. The timers
// guard their process-wide maps with one.
#pragma once

#include "platform/core/CriticalSection.h"
#include "platform/core/SyncObject.h"

class TCriticalLock : public plat::CSyncObject {
 public:
  BOOL Lock(DWORD timeout = INFINITE) override { return m_section.Lock(timeout); }
  BOOL Unlock() override { return m_section.Unlock(); }

 private:
  plat::CCriticalSection m_section;
};
