// A word-by-word gloss of a story line (list "WordByWord").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACWordByWord;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACWordByWord>;

class CDATACWordByWord : public TRecord<CDATACWordByWord> {
  DECLARE_SERIAL(CDATACWordByWord)

 public:
  // Reads the text record block when one is given.
  explicit CDATACWordByWord(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
};
