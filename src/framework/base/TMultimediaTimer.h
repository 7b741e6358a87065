// A periodic timer whose function runs directly on the multimedia timer's thread (the sound
// manager's refill). Stop waits for a call in progress; once it has taken the timer mutex no
// further call begins.
#pragma once

#include "platform/core/WinTypes.h"

class TMultimediaTimer {
 public:
  using Function = void (*)(DWORD user);

  TMultimediaTimer() = default;
  virtual ~TMultimediaTimer();
  TMultimediaTimer(const TMultimediaTimer&) = delete;
  TMultimediaTimer& operator=(const TMultimediaTimer&) = delete;

  // False when already running (nothing changes) or when the timer cannot be made.
  virtual bool Start(UINT delayMs, Function function, DWORD user);
  // True when the timer was stopped cleanly or was not running.
  virtual bool Stop();
  virtual void OnTimer();

  bool IsRunning() const { return m_bRunning; }

 private:
  static void OnTimerThread(UINT handle, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

  bool m_bRunning = false;
  UINT m_hTimer = 0;
  Function m_pfnFunction = nullptr;
  DWORD m_dwUser = 0;
};
