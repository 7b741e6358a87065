// The clock a movie without sound keeps its time by: microseconds of the steady clock, or a
// clock the tests and benchmarks install. A movie with sound keeps time by its sound's play
// position instead. The movies' workers read the clock too: an installed clock is called from any
// thread.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {

using MovieMicrosecondClock = std::function<std::int64_t()>;

// Installs the clock; an empty one restores the steady clock.
void SetMovieClock(MovieMicrosecondClock clock);
std::int64_t MovieClockNow();

}  // namespace plat
