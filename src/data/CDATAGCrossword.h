// A word pair of the crossword (list "Crossword"); m_strChapter names the chapter by its number text.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCrossword;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCrossword>;

class CDATAGCrossword : public TRecord<CDATAGCrossword> {
  DECLARE_SERIAL(CDATAGCrossword)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCrossword(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strChapter;
  std::wstring m_strText;
  std::wstring m_strText2;
};
