// The next record ID after the largest one in use. IDs are positive ints: the largest is
// kept in 64 bits, so a largest ID of INT_MAX (or a key above it) leaves none.
#pragma once

#include <climits>
#include <cstdint>

// Gives the ID after `largest` and makes it the largest; false (nothing changed) when no
// ID is left.
inline bool TakeNextId(std::int64_t& largest, int& next) {
  if (largest >= INT_MAX) return false;
  next = static_cast<int>(++largest);
  return true;
}
