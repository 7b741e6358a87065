/*
 * Walks the pairs with one read position and a row and column cursor, writing into a zero-filled
 * frame, so pixels the data skips stay 0.
 */
#include "resources/Rle8Decoder.h"

#include <cstring>

bool Rle8Decoder::Decode(const BYTE* data, std::size_t size, int rowBytes, int height, std::vector<BYTE>& out) {
  const std::size_t total = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height);
  out.assign(total, 0);
  std::size_t column = 0, row = 0, i = 0;
  auto put = [&](BYTE value) {
    // A run does not wrap into the next row; only escape 0 moves down.
    if (row >= static_cast<std::size_t>(height) || column >= static_cast<std::size_t>(rowBytes)) return false;
    out[row * static_cast<std::size_t>(rowBytes) + column++] = value;
    return true;
  };
  // Data that ends without an end-of-frame code still succeeds.
  while (i + 2 <= size) {
    const BYTE n = data[i], v = data[i + 1];
    i += 2;
    if (n > 0) {
      for (int k = 0; k < n; ++k) {
        if (!put(v)) return false;
      }
      continue;
    }
    if (v == 0) {
      column = 0;
      ++row;
    } else if (v == 1) {
      return true;
    } else if (v == 2) {
      return false;
    } else {
      if (i + v > size) return true;  // the data ends inside the literal block
      for (int k = 0; k < v; ++k) {
        if (!put(data[i + static_cast<std::size_t>(k)])) return false;
      }
      // For v = 3 this advances by 4.
      i += v + (v & 1);
    }
  }
  return true;
}
