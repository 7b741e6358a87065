// The multimedia-timer service: millisecond timers whose callbacks run on one timer
// thread of the process, with the platform's interface and values.
//
//   timeSetEvent(delay, resolution, callback, user, flags) -> timer id (0 on failure)
//     flags TIME_ONESHOT or TIME_PERIODIC (other bits are accepted and ignored). The
//     first call is due delay ms after the call; a periodic timer is then due every
//     delay ms after its previous due time. A periodic timer that falls behind (a slow
//     callback) is not called for the ticks it missed: its next call is due at once and
//     later ones delay ms apart. Resolution is always 1 ms; delay 0 counts as 1.
//     Callbacks are called one at a time, with (id, 0, user, 0, 0).
//   timeKillEvent(id) -> TIMERR_NOERROR, MMSYSERR_INVALPARAM for an unknown id, or
//     TIMERR_NOCANDO when a running callback did not finish in time. After it returns
//     no new call of that timer begins. When the timer's callback is running on the
//     timer thread, the call waits for it to finish (at most kTimerKillWaitMs), except
//     when timeKillEvent is called from the timer thread itself (from a callback).
//     A one-shot timer stays known (and may be killed) until its callback has returned.
//   timeBeginPeriod / timeEndPeriod: accepted; the resolution is always 1 ms.
//
// Callbacks may call timeSetEvent and timeKillEvent. The timer thread starts with the
// first timer and ends when the process ends.
#pragma once

#include "platform/core/WinTypes.h"

using MMRESULT = UINT;
using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR reserved1,
                                DWORD_PTR reserved2);

inline constexpr UINT TIME_ONESHOT = 0x0000;
inline constexpr UINT TIME_PERIODIC = 0x0001;
inline constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
inline constexpr UINT TIME_KILL_SYNCHRONOUS = 0x0100;
inline constexpr MMRESULT TIMERR_NOERROR = 0;
inline constexpr MMRESULT TIMERR_NOCANDO = 97;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

namespace plat {

// The longest timeKillEvent waits for a running callback.
inline constexpr DWORD kTimerKillWaitMs = 10000;

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
MMRESULT timeKillEvent(UINT timerId);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

}  // namespace plat
