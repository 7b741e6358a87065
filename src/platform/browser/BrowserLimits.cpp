/*
 * Keeps one mutex-guarded set of limits for the process and hands readers a per-thread copy, which
 * changes only when that thread calls GetBrowserLimits again.
 */
#include "platform/browser/BrowserLimits.h"

#include <mutex>

namespace plat {

namespace {

std::mutex& LimitsMutex() {
  static std::mutex mutex;
  return mutex;
}

BrowserLimits& Limits() {
  static BrowserLimits limits;
  return limits;
}

}  // namespace

const BrowserLimits& GetBrowserLimits() {
  static thread_local BrowserLimits copy;
  std::lock_guard lock(LimitsMutex());
  copy = Limits();
  return copy;
}

void SetBrowserLimits(const BrowserLimits& limits) {
  std::lock_guard lock(LimitsMutex());
  Limits() = limits;
}

}  // namespace plat
