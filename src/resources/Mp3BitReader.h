// Reads a byte buffer as a bit stream, most significant bit first. Reading past the end yields
// zero bits (the position still advances), so a decoder given bad lengths never reads outside
// the buffer; callers compare Position() with their own limits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace mp3 {

class Mp3BitReader {
 public:
  Mp3BitReader(const std::uint8_t* pData, std::size_t nBytes) : m_pData(pData), m_nBytes(nBytes) {}

  // Makes at least 57 bits available to Peek.
  void Refill() {
    if (m_nNext + 8 <= m_nBytes) {
      // Fast path: one big-endian load fills the cache to at least 57 bits.
      std::uint64_t uWord;
      std::memcpy(&uWord, m_pData + m_nNext, sizeof(uWord));
      if constexpr (std::endian::native == std::endian::little) uWord = __builtin_bswap64(uWord);
      m_uCache |= uWord >> m_nBits;
      const int nBytes = (63 - m_nBits) >> 3;
      m_nNext += static_cast<std::size_t>(nBytes);
      m_nBits += nBytes * 8;
      return;
    }
    while (m_nBits <= 56) {
      const std::uint64_t uByte = m_nNext < m_nBytes ? m_pData[m_nNext] : 0;
      ++m_nNext;
      m_uCache |= uByte << (56 - m_nBits);
      m_nBits += 8;
    }
  }

  // The next n bits (1 to 32) without consuming them; needs a Refill before.
  std::uint32_t Peek(unsigned n) const { return static_cast<std::uint32_t>(m_uCache >> (64 - n)); }

  void Skip(unsigned n) {
    m_uCache <<= n;
    m_nBits -= n;
    m_nPosition += n;
  }

  // The next n bits (1 to 32) when a Refill made them available.
  std::uint32_t Take(unsigned n) {
    const std::uint32_t u = Peek(n);
    Skip(n);
    return u;
  }

  std::uint32_t Read(unsigned n) {
    if (n == 0) return 0;
    if (m_nBits < static_cast<int>(n)) Refill();
    const std::uint32_t u = Peek(n);
    Skip(n);
    return u;
  }

  // Bits consumed since the start.
  std::size_t Position() const { return m_nPosition; }

  // Continues at an absolute bit position.
  void Seek(std::size_t nBit) {
    m_nNext = nBit / 8;
    m_nPosition = m_nNext * 8;
    m_uCache = 0;
    m_nBits = 0;
    Refill();
    Skip(static_cast<unsigned>(nBit % 8));
  }

 private:
  const std::uint8_t* m_pData;
  std::size_t m_nBytes;
  std::size_t m_nNext = 0;
  std::size_t m_nPosition = 0;
  std::uint64_t m_uCache = 0;
  int m_nBits = 0;
};

}  // namespace mp3
