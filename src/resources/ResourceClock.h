// The millisecond clock of the resource cache (the platform's timeGetTime).
// Tests may set it to a fixed value to make last-use order exact.
#pragma once

#include <optional>

#include "platform/core/WinTypes.h"

namespace ResourceClock {

DWORD Now();
// A fixed time, or the real clock again with std::nullopt.
void SetFixed(std::optional<DWORD> now);

}  // namespace ResourceClock
