// Fast Huffman decoding of Layer III spectral values: lookup tables built once from the
// standard's code words (two levels: a first lookup of a few bits, then a sub-table for the
// longer codes).
#pragma once

#include <cstdint>
#include <vector>

#include "resources/Mp3BitReader.h"

namespace mp3 {

class Mp3Huffman {
 public:
  Mp3Huffman();

  // Table 0 to 31 of the pairs; false for the tables without codes (0, 4 and 14).
  bool HasPairs(int table) const { return m_aPairs[table].nFirstBits != 0; }
  static int Linbits(int table);

  // Decodes one pair; returns x << 4 | y (values 0 to 15 before escape bits). Needs 19 bits.
  unsigned DecodePair(int table, Mp3BitReader& bits) const { return Decode(m_aPairs[table], bits); }
  // Decodes one quadruple of count1 table 0 (A) or 1 (B); returns v*8 + w*4 + x*2 + y.
  unsigned DecodeQuad(int table, Mp3BitReader& bits) const { return Decode(m_aQuads[table & 1], bits); }

 private:
  struct Lookup {
    unsigned nFirstBits = 0;
    std::uint32_t uOffset = 0;
  };

  // Entry layout: bit 31 set: a sub-table at bits 0-23 of width bits 24-28;
  // otherwise the value in bits 8-15 and the code length (below this level) in bits 0-7.
  static constexpr std::uint32_t kSubTable = 0x80000000u;

  Lookup Build(const struct Mp3CodeTable& codes, int count, bool bQuads);

  unsigned Decode(const Lookup& lookup, Mp3BitReader& bits) const {
    const std::uint32_t* pTable = m_entries.data() + lookup.uOffset;
    std::uint32_t uEntry = pTable[bits.Peek(lookup.nFirstBits)];
    if (uEntry & kSubTable) {
      bits.Skip(lookup.nFirstBits);
      const unsigned nSubBits = (uEntry >> 24) & 31;
      uEntry = m_entries[(uEntry & 0xFFFFFF) + bits.Peek(nSubBits)];
    }
    bits.Skip(uEntry & 0xFF);
    return (uEntry >> 8) & 0xFF;
  }

  std::vector<std::uint32_t> m_entries;
  Lookup m_aPairs[32];
  Lookup m_aQuads[2];
};

}  // namespace mp3
