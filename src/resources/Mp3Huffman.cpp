/*
 * Expands the code words into lookup tables that all lie in one vector, so that decoding a value
 * takes one or two lookups. Tables are referred to by offset, since the vector may move its
 * storage while it grows during construction.
 */
#include "resources/Mp3Huffman.h"

#include <algorithm>
#include <map>

#include "resources/Mp3HuffmanCodes.h"

namespace mp3 {

namespace {
constexpr unsigned kMaxFirstBits = 8;
}

Mp3Huffman::Mp3Huffman() {
  for (int t = 0; t < 32; ++t) {
    const Mp3CodeTable& codes = PairCodes(t);
    // A table without codes keeps nFirstBits at 0. HasPairs must be asked before decoding with it,
    // as Peek needs at least one bit.
    if (codes.pCodes) m_aPairs[t] = Build(codes, codes.nWrap * codes.nWrap, false);
  }
  for (int t = 0; t < 2; ++t) m_aQuads[t] = Build(QuadCodes(t), 16, true);
}

int Mp3Huffman::Linbits(int table) {
  static const int kLinbits[32] = {0, 0, 0, 0, 0, 0, 0,  0,  0, 0, 0, 0, 0, 0, 0,  0,
                                   1, 2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13};
  return kLinbits[table & 31];
}

Mp3Huffman::Lookup Mp3Huffman::Build(const Mp3CodeTable& codes, int count, bool bQuads) {
  unsigned nMaxLength = 0;
  for (int i = 0; i < count; ++i) nMaxLength = std::max<unsigned>(nMaxLength, codes.pCodes[i].nLength);
  Lookup lookup;
  lookup.nFirstBits = std::min(nMaxLength, kMaxFirstBits);
  lookup.uOffset = static_cast<std::uint32_t>(m_entries.size());
  const unsigned nFirst = lookup.nFirstBits;
  m_entries.resize(m_entries.size() + (std::size_t{1} << nFirst), 0);

  // The longest code below each first-level prefix decides its sub-table's width.
  std::map<unsigned, unsigned> subBits;
  for (int i = 0; i < count; ++i) {
    const Mp3Code& code = codes.pCodes[i];
    if (code.nLength > nFirst) {
      const unsigned nPrefix = code.uCode >> (code.nLength - nFirst);
      subBits[nPrefix] = std::max(subBits[nPrefix], code.nLength - nFirst);
    }
  }
  for (const auto& [nPrefix, nBits] : subBits) {
    const std::uint32_t uSub = static_cast<std::uint32_t>(m_entries.size());
    m_entries.resize(m_entries.size() + (std::size_t{1} << nBits), 0);
    // These links must be in place before the last loop, which reads the position and width of
    // each sub-table back from them.
    m_entries[lookup.uOffset + nPrefix] = kSubTable | (nBits << 24) | uSub;
  }

  for (int i = 0; i < count; ++i) {
    const Mp3Code& code = codes.pCodes[i];
    // Pairs are stored as x << 4 | y; quadruples keep their index.
    const unsigned uValue =
        bQuads ? static_cast<unsigned>(i) : static_cast<unsigned>((i / codes.nWrap) << 4 | (i % codes.nWrap));
    if (code.nLength <= nFirst) {
      const unsigned nFree = nFirst - code.nLength;
      const std::uint32_t uBase = lookup.uOffset + (static_cast<std::uint32_t>(code.uCode) << nFree);
      // A short code fills every slot that begins with it, whatever bits follow. In an 8-bit table
      // the 3-bit code 101 leaves 5 free bits and fills slots 160 to 191.
      for (std::uint32_t k = 0; k < (1u << nFree); ++k) m_entries[uBase + k] = uValue << 8 | code.nLength;
    } else {
      const unsigned nRest = code.nLength - nFirst;
      const unsigned nPrefix = code.uCode >> nRest;
      const std::uint32_t uSubEntry = m_entries[lookup.uOffset + nPrefix];
      const unsigned nSubBits = (uSubEntry >> 24) & 31;
      const unsigned nFree = nSubBits - nRest;
      const std::uint32_t uLow = code.uCode & ((1u << nRest) - 1);
      const std::uint32_t uBase = (uSubEntry & 0xFFFFFF) + (uLow << nFree);
      // Stores only the length below the first level, because Decode has already skipped the first
      // bits. A 10-bit code in a sub-table 3 bits wide has 2 bits left and fills 2 slots.
      for (std::uint32_t k = 0; k < (1u << nFree); ++k) m_entries[uBase + k] = uValue << 8 | nRest;
    }
  }
  return lookup;
}

}  // namespace mp3
