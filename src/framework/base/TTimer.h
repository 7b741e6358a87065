// A millisecond timer whose ticks run on the UI thread. The multimedia timer's thread only posts
// WM_APP + 5 (wParam the timer id) to the main window; the main frame hands the message back to
// DispatchTimerMessage, which runs the timer's callback. A periodic timer has at most one tick
// message waiting: the next is posted only after the previous one was handled, so ticks that
// fall due meanwhile are dropped, never queued. Ids come from a process-wide counter (the first
// timer gets 1) and are never reused.
#pragma once

#include <atomic>
#include <memory>

#include "framework/base/TCallback.h"
#include "platform/core/RuntimeClass.h"
#include "platform/window/WinUser.h"

inline constexpr UINT WM_TIMER_TICK = WM_APP + 5;

class TTimer : public plat::CObject {
 public:
  // What the callback receives at each tick.
  struct TickInfo {
    TTimer* pTimer;
    UINT nTimerId;
  };

  TTimer(UINT delayMs, BOOL periodic);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  // The delay the next StartTimer uses.
  void SetDelay(UINT delayMs) { m_nDelay = delayMs; }
  // Keeps a clone of the callback (none for null).
  void SetCallback(const TCallback* callback);
  // Starts (or restarts, with the current delay); always 1.
  int StartTimer();
  // Stops; tick messages still queued are ignored afterwards. Always 0.
  int StopTimer();
  // Runs the callback when there is one and the timer is running: 1 then, else 0.
  int Tick();

  UINT GetTimerId() const { return m_nTimerId; }
  bool IsRunning() const { return m_bRunning; }
  bool IsPeriodic() const { return m_bPeriodic; }
  UINT GetDelay() const { return m_nDelay; }

  // The main frame calls this for every WM_APP + 5 with the message's wParam.
  static void DispatchTimerMessage(UINT timerId);

 private:
  static void OnTimerThread(UINT handle, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

  UINT m_nTimerId = 0;
  bool m_bRunning = false;
  const bool m_bPeriodic;
  UINT m_nDelay = 0;
  std::unique_ptr<TCallback> m_pCallback;
  // Set by the UI thread, read and cleared by the timer thread.
  std::atomic<bool> m_bReady{false};
  UINT m_hTimer = 0;
};
