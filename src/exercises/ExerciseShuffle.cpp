/*
 * Copies a stretch of values and mixes it in two passes, the clock form only working out the two
 * seeds before it calls the seeded one.
 */
#include "exercises/ExerciseShuffle.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "platform/core/Random.h"

void ShuffleIndicesSeeded(int* destination, const int* source, int count, int start, int total, unsigned firstSeed,
                          unsigned secondSeed) {
  if (count < 2 || total <= 0 || !destination || !source) return;
  int from = start;
  for (int k = 0; k < count; ++k) {
    if (from >= total) from = 0;
    destination[k] = source[from++];
  }
  plat::srand(firstSeed);
  std::swap(destination[plat::rand() % count], destination[count - 1]);
  plat::srand(secondSeed);
  // The partner is drawn below i, so it is never i itself; the last step, i = 1, always swaps the
  // first two.
  for (int i = count - 1; i >= 1; --i) std::swap(destination[plat::rand() % i], destination[i]);
}

void ShuffleIndices(int* destination, const int* source, int count, int start, int total) {
  if (count < 2) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = static_cast<unsigned>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
  const unsigned span = static_cast<unsigned>(count - 1);
  // Spreads the milliseconds over the generator's range: count 5 and 123 ms give 3 * 32767 / 4 =
  // 24575. The count test above keeps span from being zero.
  const unsigned first = (ms % span) * 32767U / span;
  ShuffleIndicesSeeded(destination, source, count, start, total, first, static_cast<unsigned>(std::time(nullptr)));
}

std::array<int, 4> ShuffleFour() {
  std::array<int, 4> out{0, 1, 2, 3};
  std::swap(out[static_cast<std::size_t>(plat::rand() % 4)], out[3]);
  for (int i = 3; i >= 2; --i) std::swap(out[static_cast<std::size_t>(plat::rand() % i)], out[static_cast<std::size_t>(i)]);
  return out;
}
