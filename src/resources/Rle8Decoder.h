// The run-length scheme of 8-bit frames (compression 1): pairs (n, v), n > 0 a run of n
// pixels v; n = 0 an escape: 0 end of row, 1 end of frame, 2 a position jump (not
// supported), 3 and more that many literal pixels padded to an even count.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class Rle8Decoder {
 public:
  // Decodes into height rows of rowBytes bytes (rows in the order the data gives them).
  // False for a position jump and for data that would write past the frame: the output is
  // then not to be used.
  static bool Decode(const BYTE* data, std::size_t size, int rowBytes, int height, std::vector<BYTE>& out);
};
