// The system beep: a short tone on a secondary buffer of the application's sound device. The
// application names its device once it is open (and null before releasing it); without a device
// the beep sounds nothing.
#pragma once

#include "platform/core/WinTypes.h"

namespace plat {

class DirectSound;

inline constexpr DWORD kMessageBeepMs = 150;
inline constexpr DWORD kMessageBeepHz = 880;

// Any MB_ICON* type or 0xFFFFFFFF gives the same tone. FALSE when nothing sounded.
BOOL MessageBeep(UINT type);
// The device the beep plays on; null stops a playing beep and frees its buffer.
void SetMessageBeepDevice(DirectSound* device);
// For tests: the number of MessageBeep calls so far.
int MessageBeepCalls();

}  // namespace plat
