// A blank of the fill-in-the-blank material (list "Blanks").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACBlanks;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACBlanks>;

class CDATACBlanks : public TRecord<CDATACBlanks> {
  DECLARE_SERIAL(CDATACBlanks)

 public:
  // Reads the text record block when one is given.
  explicit CDATACBlanks(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  int m_iValue2 = 0;
  std::wstring m_strText;
  int m_iValue3 = 0;
};
