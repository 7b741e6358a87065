// A verb of the conjugation tables (list "Verbs").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGVerb;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGVerb>;

class CDATAGVerb : public TRecord<CDATAGVerb> {
  DECLARE_SERIAL(CDATAGVerb)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGVerb(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strInfinitive;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  int m_iConjugation = 1;  // conjugation class taken over by the conjugator
  std::wstring m_strText5;
  int m_iValue = 0;
  int m_iValue2 = 0;
};
