/*
 * Takes both readings from Now(), so overriding it shifts LocalNow() too.
 */
#include "data/DataClock.h"

std::time_t DataClock::Now() const { return std::time(nullptr); }

std::tm DataClock::LocalNow() const {
  const std::time_t now = Now();
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
