/*
 * Computes a * b / c through a 64-bit product, rounded to nearest with halves away from zero.
 */
#include "platform/core/MulDiv.h"

#include <cstdint>
#include <limits>

namespace plat {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  // |product| < 2^62 and |c| <= 2^31, so neither the magnitudes nor the sum overflow.
  const std::uint64_t p = product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
  const std::uint64_t d = c < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
  // Adding half the divisor rounds: 5 / 2 becomes (5 + 1) / 2 = 3, and -5 / 2 gives -3.
  const std::uint64_t q = (p + d / 2) / d;
  // The negative range reaches one further, to -2^31.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (q > limit) return -1;
  return negative ? static_cast<int>(0 - static_cast<std::int64_t>(q)) : static_cast<int>(q);
}

}  // namespace plat
