/*
 * Each call advances the thread's state, wrapping at 32 bits, and returns bits 16 to 30.
 */
#include "platform/core/Random.h"

#include <cstdint>

namespace plat {
namespace {

thread_local std::uint32_t t_state = 1;

}  // namespace

void srand(unsigned seed) { t_state = seed; }

int rand() {
  t_state = t_state * 214013u + 2531011u;
  return static_cast<int>((t_state >> 16) & 0x7FFF);
}

}  // namespace plat
