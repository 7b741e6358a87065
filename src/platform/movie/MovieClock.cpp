/*
 * Gives the time from the installed clock, or from the steady clock when none is set.
 */
#include "platform/movie/MovieClock.h"

#include <chrono>
#include <mutex>

namespace plat {

namespace {

std::mutex g_clockMutex;
MovieMicrosecondClock g_clock;

}  // namespace

void SetMovieClock(MovieMicrosecondClock clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

std::int64_t MovieClockNow() {
  {
    std::lock_guard lock(g_clockMutex);
    // Called with the mutex held, so an installed clock must not call SetMovieClock or
    // MovieClockNow.
    if (g_clock) return g_clock();
  }
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace plat
