/*
 * Holds one optional fixed time that, while set, replaces the steady clock.
 */
#include "resources/ResourceClock.h"

#include <chrono>

namespace ResourceClock {
namespace {

std::optional<DWORD>& Fixed() {
  static std::optional<DWORD> fixed;
  return fixed;
}

}  // namespace

DWORD Now() {
  if (Fixed()) return *Fixed();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // The cast keeps the low 32 bits, so the value wraps after about 49.7 days.
  return static_cast<DWORD>(ms.count());
}

void SetFixed(std::optional<DWORD> now) { Fixed() = now; }

}  // namespace ResourceClock
