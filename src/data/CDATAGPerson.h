// A grammatical person of the conjugation tables (list "Persons").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGPerson;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGPerson>;

class CDATAGPerson : public TRecord<CDATAGPerson> {
  DECLARE_SERIAL(CDATAGPerson)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGPerson(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  int m_iValue = 1;
};
