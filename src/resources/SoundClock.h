// The millisecond clock that sounds measure their playing time with (the platform's
// timeGetTime). Tests set a clock of their own, to step it together with a test device.
#pragma once

#include "platform/core/WinTypes.h"

#include <functional>

namespace SoundClock {

DWORD Now();
// A clock to use instead of timeGetTime; an empty function restores timeGetTime.
void SetSource(std::function<DWORD()> source);

}  // namespace SoundClock
