// A category of grammar pages (ID map "GrammarCategories").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGGrammarCategories;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGGrammarCategories>;

class CDATAGGrammarCategories : public TRecord<CDATAGGrammarCategories> {
  DECLARE_SERIAL(CDATAGGrammarCategories)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGGrammarCategories(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
};
