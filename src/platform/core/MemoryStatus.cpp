/*
 * Answers memory queries from an installed responder or, without one, from /proc/meminfo. One
 * mutex guards the responder and stays held while it runs, so a responder must not call back into
 * either public function.
 */
#include "platform/core/MemoryStatus.h"

#include <fstream>
#include <mutex>
#include <string>

namespace plat {
namespace {

std::mutex& ResponderMutex() {
  static std::mutex mutex;
  return mutex;
}

MemoryStatusResponder& Responder() {
  static MemoryStatusResponder responder;
  return responder;
}

bool ReadKernelState(MEMORYSTATUS& status) {
  std::ifstream in("/proc/meminfo");
  ULONGLONG total = 0, available = 0;
  bool haveAvailable = false;
  std::string key, unit;
  ULONGLONG value = 0;
  while (in >> key >> value >> unit) {
    // The kernel gives these figures in units of 1024 bytes.
    if (key == "MemTotal:") total = value * 1024;
    if (key == "MemAvailable:") {
      available = value * 1024;
      haveAvailable = true;
    }
  }
  // The flag tells a missing entry from a true 0, and a total of 0 would break the division below.
  if (total == 0 || !haveAvailable) return false;
  if (available > total) available = total;
  status.dwTotalPhys = total;
  status.dwAvailPhys = available;
  // The available share is rounded down, so the load rounds up: one third available gives 67.
  status.dwMemoryLoad = static_cast<DWORD>(100 - available * 100 / total);
  return true;
}

}  // namespace

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (status == nullptr) return;
  {
    std::lock_guard lock(ResponderMutex());
    if (Responder()) {
      *status = Responder()();
      return;
    }
  }
  *status = MEMORYSTATUS{};
  if (!ReadKernelState(*status)) *status = MEMORYSTATUS{};
}

void SetMemoryStatusResponder(MemoryStatusResponder responder) {
  std::lock_guard lock(ResponderMutex());
  Responder() = std::move(responder);
}

}  // namespace plat
