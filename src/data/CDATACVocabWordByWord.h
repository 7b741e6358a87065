// A word-by-word vocabulary item with a sound for each key (ID map "VocabWordByWord").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACVocabWordByWord;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACVocabWordByWord>;

class CDATACVocabWordByWord : public TRecord<CDATACVocabWordByWord> {
  DECLARE_SERIAL(CDATACVocabWordByWord)

 public:
  // Reads the text record block when one is given.
  explicit CDATACVocabWordByWord(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strSoundName;
  std::wstring m_strSoundName2;
};
