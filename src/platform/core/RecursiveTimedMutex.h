// The lock behind CMutex and CCriticalSection: recursive, with a time-out on Lock, and
// released only by the thread that holds it. Built on a plain mutex and a condition
// variable so that every wait is an ordinary bounded wait.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/WinTypes.h"

namespace plat {

class RecursiveTimedMutex {
 public:
  // Waits at most timeout ms (INFINITE: without a bound); true when this thread holds it.
  bool Lock(DWORD timeout);
  // False when this thread does not hold it.
  bool Unlock();

 private:
  std::mutex m_mutex;
  std::condition_variable m_cvFree;
  std::thread::id m_owner;
  unsigned m_nCount = 0;
};

}  // namespace plat
