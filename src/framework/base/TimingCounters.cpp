/*
 * Holds one process-wide set of counters, built zeroed on first use.
 */
#include "framework/base/TimingCounters.h"

TimingCounters& GetTimingCounters() {
  static TimingCounters counters;
  return counters;
}
