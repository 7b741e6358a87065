/*
 * Expands LZW codes, rebuilding the string table from the codes themselves: each new entry is the
 * previous string plus the first byte of the current one. Decode returns false only when the
 * output would exceed the capacity; an end code, used-up data or a broken chain returns true with
 * what was decoded so far.
 */
#include "resources/LzwDecoder.h"

#include <memory>

namespace {

class CodeReader {
 public:
  CodeReader(const BYTE* data, std::size_t size) : m_data(data), m_size(size) {}

  // The next code of the given width; 257 once the data is used up.
  int Read(int width) {
    int code = 0;
    for (int b = 0; b < width; ++b) {
      if (m_mask == 0x80) {
        if (m_next >= m_size) return LzwDecoder::kEnd;
        m_byte = m_data[m_next++];
      }
      // Bits are taken from the highest down, across byte borders. At width 9 the bytes 0x80 0x40
      // give 256, and the next code starts at the second byte's second bit.
      code = code << 1 | ((m_byte & m_mask) ? 1 : 0);
      m_mask = m_mask == 1 ? 0x80 : m_mask >> 1;
    }
    return code;
  }

 private:
  const BYTE* m_data;
  std::size_t m_size;
  std::size_t m_next = 0;
  BYTE m_byte = 0;
  BYTE m_mask = 0x80;
};

}  // namespace

bool LzwDecoder::Decode(const BYTE* data, std::size_t size, std::size_t capacity, std::vector<BYTE>& out) {
  out.clear();
  out.reserve(capacity);
  auto prefix = std::make_unique<int[]>(kTableSize);
  auto suffix = std::make_unique<BYTE[]>(kTableSize);
  auto stack = std::make_unique<BYTE[]>(kTableSize + 2);
  CodeReader reader(data, size);
  int width = 9, next = kFirstFree, limit = 512;
  int previous = -1;
  BYTE previousFirst = 255;
  auto emit = [&](BYTE value) {
    if (out.size() >= capacity) return false;
    out.push_back(value);
    return true;
  };
  for (;;) {
    int code = reader.Read(width);
    if (code == kEnd) return true;
    if (code == kClear) {
      width = 9, next = kFirstFree, limit = 512;
      // The code after a clear stands for a single byte and adds no entry, as there is no previous
      // string to extend.
      code = reader.Read(9);
      if (code == kEnd) return true;
      if (!emit(static_cast<BYTE>(code))) return false;
      previous = code;
      previousFirst = static_cast<BYTE>(code);
      continue;
    }
    // The string of the code, last byte first, onto the stack.
    int depth = 0;
    int walk = code;
    // A code not yet in the table means the previous string followed by its own first byte: after
    // "A", the code equal to next gives "AA".
    if (code >= next) {
      stack[depth++] = previousFirst;
      walk = previous;
    }
    int steps = 0;
    while (walk >= kFirstFree) {
      // Damaged data can link entries in a circle or past the table; these limits end the walk.
      if (++steps > kTableSize || walk >= kTableSize || depth >= kTableSize) return true;
      stack[depth++] = suffix[walk];
      walk = prefix[walk];
    }
    stack[depth++] = static_cast<BYTE>(walk < 0 ? 255 : walk);
    const BYTE first = stack[depth - 1];
    while (depth > 0) {
      if (!emit(stack[--depth])) return false;
    }
    if (next <= limit && next < kTableSize) {
      prefix[next] = previous;
      suffix[next] = first;
      ++next;
      // Filling entry 511 makes next 512, so codes grow from 9 to 10 bits and limit becomes 1024.
      if (next == limit && width < kMaxWidth) {
        ++width;
        limit = 1 << width;
      }
    }
    previousFirst = first;
    previous = code;
  }
}
