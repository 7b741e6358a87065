/*
 * Reads the time from a replaceable source, with a mutex guarding the swap.
 */
#include "resources/SoundClock.h"

#include "platform/core/Clock.h"

#include <mutex>

namespace SoundClock {

namespace {

std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<DWORD()>& Source() {
  static std::function<DWORD()> source;
  return source;
}

}  // namespace

DWORD Now() {
  std::lock_guard lock(SourceMutex());
  // The source runs with the non-recursive lock held, so it must not call into this namespace.
  return Source() ? Source()() : plat::timeGetTime();
}

void SetSource(std::function<DWORD()> source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(source);
}

}  // namespace SoundClock
