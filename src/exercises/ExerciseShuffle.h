// The random orders of the exercises, on the platform generator (plat::rand). ShuffleIndices
// copies count values from a ring of total values starting at start, swaps a random element
// with the last one, then shuffles the rest so that no element is swapped with itself; the clock
// form seeds each pass from the clock as the exercises do, the other takes both seeds. Nothing
// happens below two values. ShuffleFour orders 0 to 3 without reseeding.
#pragma once

#include <array>

void ShuffleIndices(int* destination, const int* source, int count, int start, int total);
void ShuffleIndicesSeeded(int* destination, const int* source, int count, int start, int total, unsigned firstSeed,
                          unsigned secondSeed);
std::array<int, 4> ShuffleFour();
