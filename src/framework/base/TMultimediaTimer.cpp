/*
 * Runs a periodic function on the timer service's thread. Ticks carry only a handle, which is
 * looked up in a process-wide map under one mutex; Start adds the timer to the map and Stop
 * removes it.
 */
#include "framework/base/TMultimediaTimer.h"

#include <map>

#include "framework/base/TimerService.h"
#include "platform/core/Mutex.h"

namespace {

plat::CMutex& TimerMutex() {
  static plat::CMutex mutex;
  return mutex;
}

std::map<UINT, TMultimediaTimer*>& TimerMap() {
  static std::map<UINT, TMultimediaTimer*> map;
  return map;
}

// The holder of the mutex is always a timer call in progress or a start or stop, which
// finish; the lock therefore waits without a time-out.
class MutexGuard {
 public:
  MutexGuard() { TimerMutex().Lock(); }
  ~MutexGuard() { TimerMutex().Unlock(); }
  MutexGuard(const MutexGuard&) = delete;
  MutexGuard& operator=(const MutexGuard&) = delete;
};

}  // namespace

TMultimediaTimer::~TMultimediaTimer() {
  if (m_bRunning) Stop();
}

bool TMultimediaTimer::Start(UINT delayMs, Function function, DWORD user) {
  if (m_bRunning) return false;
  // Set before the event exists, so the first tick already finds the function and its argument.
  m_pfnFunction = function;
  m_dwUser = user;
  const UINT handle = CurrentTimerService().setEvent(delayMs, 0, &TMultimediaTimer::OnTimerThread, 0, TIME_PERIODIC);
  if (!handle) return false;
  m_hTimer = handle;
  {
    MutexGuard lock;
    // A tick that arrives before this entry is made finds nothing and is dropped.
    TimerMap()[handle] = this;
  }
  m_bRunning = true;
  return true;
}

bool TMultimediaTimer::Stop() {
  if (!m_bRunning) return true;
  {
    MutexGuard lock;
    // Taking the mutex waits for a running call on another thread; later ticks no longer find the
    // handle.
    TimerMap().erase(m_hTimer);
  }
  m_bRunning = false;
  // Called after the mutex is released, so a tick waiting for it can still finish.
  const MMRESULT result = CurrentTimerService().killEvent(m_hTimer);
  m_hTimer = 0;
  return result == TIMERR_NOERROR;
}

void TMultimediaTimer::OnTimer() {
  if (m_pfnFunction) m_pfnFunction(m_dwUser);
}

void TMultimediaTimer::OnTimerThread(UINT handle, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  MutexGuard lock;
  auto it = TimerMap().find(handle);
  // The function runs with the mutex held, so a slow one delays the ticks, starts and stops of all
  // these timers.
  if (it != TimerMap().end()) it->second->OnTimer();
}
