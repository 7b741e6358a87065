// A letter of the foreign alphabet (list "ForeignAlphabet").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGForeignAlphabet;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGForeignAlphabet>;

class CDATAGForeignAlphabet : public TRecord<CDATAGForeignAlphabet> {
  DECLARE_SERIAL(CDATAGForeignAlphabet)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGForeignAlphabet(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
};
