// The state of the machine's physical memory, as the platform's memory-status query gives it.
//
// The figures come from the kernel (/proc/meminfo: MemTotal and MemAvailable). Tests install a
// responder that gives the state instead.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

namespace plat {

struct MEMORYSTATUS {
  DWORD dwMemoryLoad = 0;    // per cent of physical memory in use, 0 to 100
  ULONGLONG dwTotalPhys = 0;  // bytes
  ULONGLONG dwAvailPhys = 0;  // bytes
};

// Fills the state; all figures 0 when the kernel's figures cannot be read.
void GlobalMemoryStatus(MEMORYSTATUS* status);

using MemoryStatusResponder = std::function<MEMORYSTATUS()>;
// While a responder is installed it answers every query; empty removes it.
void SetMemoryStatusResponder(MemoryStatusResponder responder);

}  // namespace plat
