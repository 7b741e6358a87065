// The multimedia-timer calls the timers are built on. The platform's service is the default;
// tests install one whose clock they drive themselves.
#pragma once

#include "platform/core/MultimediaTimer.h"

struct TimerService {
  MMRESULT (*setEvent)(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) =
      &plat::timeSetEvent;
  MMRESULT (*killEvent)(UINT timerId) = &plat::timeKillEvent;
};

// The service in use; replacing it affects timers started afterwards.
TimerService& CurrentTimerService();
void SetTimerService(const TimerService& service);
