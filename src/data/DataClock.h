// The clock of the course data store: the stamps of its log and of the Track marks, and
// the seed of its sorting. Tests install one that stands still.
#pragma once

#include <ctime>

class DataClock {
 public:
  virtual ~DataClock() = default;
  // Seconds since 1970.
  virtual std::time_t Now() const;
  // The local time of Now().
  virtual std::tm LocalNow() const;
};
