/*
 * Keeps one process-wide set of timing counters, built on the first call.
 */
#include "framework/TimingCounters.h"

TimingCounters& GetTimingCounters() {
  static TimingCounters counters;
  return counters;
}
