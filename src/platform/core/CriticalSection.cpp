#include "platform/core/CriticalSection.h"

#include <chrono>

namespace plat {

BOOL CCriticalSection::Lock(DWORD timeout) {
  if (timeout == INFINITE) {
    m_mutex.lock();
    return TRUE;
  }
  return m_mutex.try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

BOOL CCriticalSection::Unlock() {
  m_mutex.unlock();
  return TRUE;
}

}  // namespace plat
