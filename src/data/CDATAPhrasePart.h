// A part of a phrase: three numbers and a text (list "PhrasePart").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAPhrasePart;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAPhrasePart>;

class CDATAPhrasePart : public TRecord<CDATAPhrasePart> {
  DECLARE_SERIAL(CDATAPhrasePart)

 public:
  // Reads the text record block when one is given.
  explicit CDATAPhrasePart(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  std::wstring m_strText;
};
