#include "framework/base/TTimer.h"

#include <atomic>
#include <map>
#include <mutex>

#include "framework/base/TCriticalLock.h"
#include "framework/base/TimerService.h"
#include "framework/base/Trace.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"

namespace {

std::atomic<UINT> g_nextId{0};

// The timer map and the fallback window, guarded by the timer lock.
TCriticalLock& TimerLock() {
  static TCriticalLock lock;
  return lock;
}
std::map<UINT, TTimer*>& TimerMap() {
  static std::map<UINT, TTimer*> map;
  return map;
}
// A handle, not the window object: the window may be gone by the time the timer thread posts.
HWND g_fallbackWindow = nullptr;

class TimerLockGuard {
 public:
  TimerLockGuard() { TimerLock().Lock(); }
  ~TimerLockGuard() { TimerLock().Unlock(); }
  TimerLockGuard(const TimerLockGuard&) = delete;
  TimerLockGuard& operator=(const TimerLockGuard&) = delete;
};

HWND MainWindowOfThisThread() {
  plat::CWnd* main = plat::AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

}  // namespace

TTimer::TTimer(UINT delayMs, BOOL periodic) : m_bPeriodic(periodic != FALSE), m_nDelay(delayMs) {
  plat::timeBeginPeriod(1);
  m_nTimerId = ++g_nextId;
  TimerLockGuard lock;
  g_fallbackWindow = MainWindowOfThisThread();
}

TTimer::~TTimer() {
  plat::timeEndPeriod(1);
  StopTimer();
}

void TTimer::SetCallback(const TCallback* callback) { m_pCallback = CloneCallback(callback); }

int TTimer::StartTimer() {
  const TimerService& service = CurrentTimerService();
  if (m_hTimer) service.killEvent(m_hTimer);
  {
    TimerLockGuard lock;
    TimerMap()[m_nTimerId] = this;
  }
  m_hTimer = service.setEvent(m_nDelay, 1, &TTimer::OnTimerThread, m_nTimerId,
                              m_bPeriodic ? TIME_PERIODIC : TIME_ONESHOT);
  Trace(L"StartTimer, m_wTimerID = %d, m_handle = %d\n", m_nTimerId, m_hTimer);
  m_bReady = true;
  m_bRunning = true;
  return 1;
}

int TTimer::StopTimer() {
  Trace(L"StopTimer, m_wTimerID = %d, m_handle = %d\n", m_nTimerId, m_hTimer);
  if (m_hTimer) {
    CurrentTimerService().killEvent(m_hTimer);
    m_hTimer = 0;
  }
  {
    TimerLockGuard lock;
    TimerMap().erase(m_nTimerId);
  }
  m_bRunning = false;
  return 0;
}

int TTimer::Tick() {
  if (!m_pCallback || !m_bRunning) return 0;
  TickInfo info{this, m_nTimerId};
  m_pCallback->Invoke(&info);
  return 1;
}

void TTimer::OnTimerThread(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  const UINT id = static_cast<UINT>(user);
  TimerLockGuard lock;
  HWND target = MainWindowOfThisThread();
  if (!target) target = g_fallbackWindow;
  if (!target) return;
  auto it = TimerMap().find(id);
  if (it == TimerMap().end()) return;
  TTimer* timer = it->second;
  if (!timer->m_bReady && timer->m_bPeriodic) return;
  // The flag is cleared only when the tick is really on its way; a failed post (the window is
  // gone) leaves it set, or a periodic timer would never tick again.
  if (plat::PostMessageW(target, WM_TIMER_TICK, id, 0)) timer->m_bReady = false;
}

void TTimer::DispatchTimerMessage(UINT timerId) {
  TTimer* timer = nullptr;
  {
    TimerLockGuard lock;
    auto it = TimerMap().find(timerId);
    if (it != TimerMap().end()) timer = it->second;
  }
  if (!timer) return;
  timer->m_bReady = true;
  if (timer->m_bPeriodic) {
    timer->Tick();
  } else {
    timer->Tick();
    timer->m_bRunning = false;
  }
}
