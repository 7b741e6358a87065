// A tense of the conjugation tables (list "Tenses").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGTense;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGTense>;

class CDATAGTense : public TRecord<CDATAGTense> {
  DECLARE_SERIAL(CDATAGTense)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGTense(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  std::wstring m_strText2;
};
