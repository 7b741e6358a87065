// A word of the chapter vocabulary (ID map "Vocabulary").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACVocabulary;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACVocabulary>;

class CDATACVocabulary : public TRecord<CDATACVocabulary> {
  DECLARE_SERIAL(CDATACVocabulary)

 public:
  // Reads the text record block when one is given.
  explicit CDATACVocabulary(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iValue = 0;  // kind of the word; 2 is the expanded vocabulary
  int m_iHeadingID = 0;
  int m_iOrder = 0;
  std::wstring m_strArticle;
  std::wstring m_strWord;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  int m_iValue2 = 0;  // not 0 for a dictionary word, 0 for a phrase
  std::wstring m_strSoundName;
  std::wstring m_strPictureName;
  int m_iFlags = 0;  // exercise marks
  std::wstring m_strText4;
  int m_iValue3 = 0;
  int m_iValue4 = 0;
  int m_iValue5 = 0;  // dictionary entry ID, or 1,000,000 + phrase ID, of the merged word
};
