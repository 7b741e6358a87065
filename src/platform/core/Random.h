// The platform's rand/srand pair: x = x * 214013 + 2531011, result (x >> 16) & 0x7FFF.
//
// As in the platform's multithreaded run-time, each thread has its own state, starting as if
// seeded with 1, so a seed on one thread does not change the sequence of another.
#pragma once

namespace plat {

// The largest value rand returns (the C library's RAND_MAX differs here).
inline constexpr int kRandMax = 0x7FFF;

void srand(unsigned seed);
int rand();

}  // namespace plat
