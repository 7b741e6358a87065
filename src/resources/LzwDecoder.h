// The LZW scheme of animation frames (compression 33): codes read most significant bit first,
// 9 bits wide at the start and growing to 15; 256 clears the dictionary, 257 ends the data,
// 258 is the first free code.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class LzwDecoder {
 public:
  static constexpr int kClear = 256;
  static constexpr int kEnd = 257;
  static constexpr int kFirstFree = 258;
  static constexpr int kTableSize = 34003;
  static constexpr int kMaxWidth = 15;

  // Decodes at most capacity bytes into out. False when the data holds more than fits: the
  // output then holds the first capacity bytes.
  static bool Decode(const BYTE* data, std::size_t size, std::size_t capacity, std::vector<BYTE>& out);
};
