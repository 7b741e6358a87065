/*
 * Splits a text record block into its strings and reports malformed blocks. Next moves m_nPos
 * along the block, and Finish compares it with the total, so Finish belongs after the last field.
 */
#include "data/TextRecordReader.h"

#include <cstring>

#include "data/CDATABase.h"
#include "data/CTextRecordException.h"
#include "data/DataMessageBox.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

TextRecordReader::TextRecordReader(const BYTE* pBlock, const CDATABase& record)
    : m_pBlock(pBlock), m_record(record) {
  DWORD length = 0;
  // Bytes are taken from the highest down: 0A 00 00 00 gives 10, and a total of 14.
  for (int i = 3; i >= 0; --i) length = (length << 8) | pBlock[i];
  // Widened to 64 bits before adding, so a length near the 32-bit limit does not wrap.
  m_nTotal = static_cast<std::uint64_t>(length) + 4;
}

TextRecordReader::Field TextRecordReader::Next() {
  Field field;
  std::u16string units;
  std::uint64_t pos = m_nPos;
  field.inside = false;
  // A unit needs two bytes, so a single leftover byte is not read.
  while (pos + 2 <= m_nTotal) {
    const char16_t unit = static_cast<char16_t>(m_pBlock[pos] | (m_pBlock[pos + 1] << 8));
    pos += 2;
    if (unit == 0) {
      field.inside = true;
      break;
    }
    units.push_back(unit);
  }
  field.text = plat::FromUtf16(units);
  // After an unterminated field the position goes past the end, so a further Next reads nothing
  // and Finish fails.
  m_nPos = field.inside ? pos : m_nTotal + 1;
  return field;
}

void TextRecordReader::FailRead() const {
  Fail(L"Error reading data in class %s", CTextRecordException::kReadError);
}

void TextRecordReader::Finish() const {
  if (m_nPos != m_nTotal) Fail(L"Incorrect object size, class %s", CTextRecordException::kSizeError);
}

void TextRecordReader::Fail(const wchar_t* pszFormat, const wchar_t* pszError) const {
  ShowDataMessage(plat::Format(pszFormat, plat::FromAnsi(m_record.GetRuntimeClass()->m_lpszClassName)));
  throw CTextRecordException(pszError);
}
