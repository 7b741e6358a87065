// The base of the platform's lockable objects (events, mutexes, critical sections).
//
// Lock waits at most the given milliseconds (INFINITE waits without a bound; callers
// are expected to pass one) and says whether it got the object.
#pragma once

#include "platform/core/WinTypes.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

namespace plat {

class CSyncObject {
 public:
  virtual ~CSyncObject() = default;
  virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
  virtual BOOL Unlock() = 0;
  // Lock as the platform's wait functions answer it: WAIT_OBJECT_0 or WAIT_TIMEOUT.
  DWORD Wait(DWORD timeout) { return Lock(timeout) ? WAIT_OBJECT_0 : WAIT_TIMEOUT; }
};

}  // namespace plat
