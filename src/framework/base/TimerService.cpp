/*
 * Holds the process-wide table of timer functions; setting it overwrites that table in place.
 */
#include "framework/base/TimerService.h"

TimerService& CurrentTimerService() {
  static TimerService service;
  return service;
}

void SetTimerService(const TimerService& service) { CurrentTimerService() = service; }
