// A grammar page (ID map "Grammar").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGGrammar;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGGrammar>;

class CDATAGGrammar : public TRecord<CDATAGGrammar> {
  DECLARE_SERIAL(CDATAGGrammar)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGGrammar(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strChapter;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  int m_iValue2 = 0;
};
