// A critical section: a recursive lock for threads of this process.
#pragma once

#include "platform/core/RecursiveTimedMutex.h"
#include "platform/core/SyncObject.h"

namespace plat {

class CCriticalSection : public CSyncObject {
 public:
  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;

 private:
  RecursiveTimedMutex m_mutex;
};

}  // namespace plat
