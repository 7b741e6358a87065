/*
 * Runs callbacks at their due times on one lazily started thread, which sleeps on a condition
 * variable until the earliest timer in a map is due. Setting or killing a timer changes the map
 * under the service's mutex and wakes the thread to choose again. The mutex is released during a
 * callback, so a callback may itself set or kill timers. The running id marks the callback in
 * progress, and a kill from another thread waits for it to change.
 */
#include "platform/core/MultimediaTimer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

struct TimerEntry {
  Clock::time_point due;
  std::chrono::milliseconds period;
  bool periodic = false;
  LPTIMECALLBACK callback = nullptr;
  DWORD_PTR user = 0;
};

class TimerService {
 public:
  static TimerService& Instance() {
    static TimerService service;
    return service;
  }

  UINT Add(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic) {
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    // The search skips 0, which callers read as failure, ids still in the map, and the id whose
    // callback is running, since a one-shot has already left the map by then.
    UINT id = m_nNextId;
    while (id == 0 || m_mapTimers.count(id) != 0 || id == m_nRunningId) ++id;
    m_nNextId = id + 1;
    const auto period = std::chrono::milliseconds(delay == 0 ? 1 : delay);
    m_mapTimers[id] = TimerEntry{Clock::now() + period, period, periodic, callback, user};
    m_cvWork.notify_one();
    return id;
  }

  MMRESULT Kill(UINT id) {
    std::unique_lock lock(m_mutex);
    const bool known = m_mapTimers.erase(id) != 0;
    if (!known && id != m_nRunningId) return MMSYSERR_INVALPARAM;
    m_cvWork.notify_one();
    // The timer thread must not wait here: the running id is cleared only after its own callback
    // returns.
    if (id == m_nRunningId && std::this_thread::get_id() != m_thread.get_id()) {
      const bool finished = m_cvDone.wait_for(lock, std::chrono::milliseconds(kTimerKillWaitMs),
                                              [&] { return m_nRunningId != id; });
      if (!finished) return TIMERR_NOCANDO;
    }
    return TIMERR_NOERROR;
  }

 private:
  TimerService() = default;
  ~TimerService() {
    {
      std::lock_guard lock(m_mutex);
      m_bStop = true;
      m_cvWork.notify_one();
    }
    if (!m_thread.joinable()) return;
    if (m_thread.get_id() == std::this_thread::get_id()) {
      m_thread.detach();  // the process ends from a callback
    } else {
      m_thread.join();
    }
  }

  void Run() {
    std::unique_lock lock(m_mutex);
    while (!m_bStop) {
      if (m_mapTimers.empty()) {
        m_cvWork.wait(lock);
        continue;
      }
      auto next = m_mapTimers.begin();
      for (auto it = m_mapTimers.begin(); it != m_mapTimers.end(); ++it) {
        if (it->second.due < next->second.due) next = it;
      }
      const auto now = Clock::now();
      if (next->second.due > now) {
        const auto due = next->second.due;  // a copy: the entry may go while the lock is released
        m_cvWork.wait_until(lock, due);
        continue;
      }
      const UINT id = next->first;
      const TimerEntry entry = next->second;
      if (entry.periodic) {
        // A 10 ms timer due at 100 is next due at 110, but when the thread only gets to it at 135
        // the next due time is 135, and later ones follow from there.
        next->second.due = std::max(entry.due + entry.period, now);
      } else {
        m_mapTimers.erase(next);
      }
      // Set before the mutex is released, so that a kill arriving during the callback finds the id
      // even when a one-shot has left the map.
      m_nRunningId = id;
      lock.unlock();
      entry.callback(id, 0, entry.user, 0, 0);
      lock.lock();
      m_nRunningId = 0;
      m_cvDone.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_cvWork;  // the timer list changed or the service stops
  std::condition_variable m_cvDone;  // a callback returned
  std::map<UINT, TimerEntry> m_mapTimers;
  std::thread m_thread;
  UINT m_nNextId = 1;
  UINT m_nRunningId = 0;
  bool m_bStop = false;
};

}  // namespace

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  if (callback == nullptr) return 0;
  return TimerService::Instance().Add(delay, callback, user, (flags & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT timerId) {
  if (timerId == 0) return MMSYSERR_INVALPARAM;
  return TimerService::Instance().Kill(timerId);
}

MMRESULT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }
MMRESULT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

}  // namespace plat
