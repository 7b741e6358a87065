/*
 * Guards an owner and a hold count with a mutex held only briefly; a waiter sleeps on the
 * condition variable until the count is zero.
 */
#include "platform/core/RecursiveTimedMutex.h"

#include <chrono>

namespace plat {

bool RecursiveTimedMutex::Lock(DWORD timeout) {
  std::unique_lock lock(m_mutex);
  const auto self = std::this_thread::get_id();
  if (m_nCount > 0 && m_owner == self) {
    ++m_nCount;
    return true;
  }
  const auto free = [this] { return m_nCount == 0; };
  if (timeout == INFINITE) {
    m_cvFree.wait(lock, free);
  } else if (!m_cvFree.wait_for(lock, std::chrono::milliseconds(timeout), free)) {
    return false;
  }
  m_owner = self;
  m_nCount = 1;
  return true;
}

bool RecursiveTimedMutex::Unlock() {
  std::lock_guard lock(m_mutex);
  if (m_nCount == 0 || m_owner != std::this_thread::get_id()) return false;
  // Three Locks by one thread need three Unlocks; the last one wakes a single waiter.
  if (--m_nCount == 0) {
    m_owner = std::thread::id();
    m_cvFree.notify_one();
  }
  return true;
}

}  // namespace plat
