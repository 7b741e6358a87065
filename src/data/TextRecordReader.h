// Walks the fields of one text record block.
//
// A block is a 32-bit little-endian byte count L followed by L bytes of fields, each a
// UTF-16LE text ended by one 0x0000 unit. The reader never looks past byte L + 4; a field
// that runs past it, or a block whose fields do not end exactly there, shows the record
// class's message box and throws CTextRecordException.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/WinTypes.h"

class CDATABase;

class TextRecordReader {
 public:
  struct Field {
    std::wstring text;
    bool inside = true;  // the field's terminator lies within the block
  };

  TextRecordReader(const BYTE* pBlock, const CDATABase& record);

  // The next field's text. A field that is not inside the block must be reported with
  // FailRead once the caller has stored what it holds.
  Field Next();

  [[noreturn]] void FailRead() const;
  // Checks that the fields ended exactly at the end of the block.
  void Finish() const;

  // L + 4: the bytes the block takes, prefix included.
  std::uint64_t TotalSize() const { return m_nTotal; }

 private:
  [[noreturn]] void Fail(const wchar_t* pszFormat, const wchar_t* pszError) const;

  const BYTE* m_pBlock;
  const CDATABase& m_record;
  std::uint64_t m_nTotal = 0;
  std::uint64_t m_nPos = 4;
};
