// A fill-in-the-blank question (ID map "FillInTheBlankQuestions"); it compares at random, so sorting shuffles.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACQuestions;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACQuestions>;

class CDATACQuestions : public TRecord<CDATACQuestions> {
  DECLARE_SERIAL(CDATACQuestions)

 public:
  // Reads the text record block when one is given.
  explicit CDATACQuestions(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strSoundName;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strSoundName2;
};
