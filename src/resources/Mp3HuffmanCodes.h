// The code words of the Layer III Huffman tables, as the standard lists them.
#pragma once

#include <cstdint>

namespace mp3 {

struct Mp3Code {
  std::uint8_t nLength;
  std::uint16_t uCode;
};

// Codes of one table: entry x * nWrap + y for pairs, v*8 + w*4 + x*2 + y for quadruples.
struct Mp3CodeTable {
  const Mp3Code* pCodes;
  int nWrap;
};

// Table 0 and the unused tables 4 and 14 have no codes (pCodes null).
const Mp3CodeTable& PairCodes(int table);
const Mp3CodeTable& QuadCodes(int table);

}  // namespace mp3
