// Thread ids and the 32-bit millisecond clocks of the platform.
//
// timeGetTime and GetTickCount count milliseconds from a fixed point of the monotonic
// clock and wrap around after 2^32 ms, as the platform's do; compare them by
// difference (now - then), never by order.
#pragma once

#include "platform/core/WinTypes.h"

namespace plat {

DWORD GetCurrentThreadId();
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

}  // namespace plat
