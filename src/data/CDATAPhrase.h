// A phrase of the global phrase list (ID map "Phrases").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAPhrase;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAPhrase>;

class CDATAPhrase : public TRecord<CDATAPhrase> {
  DECLARE_SERIAL(CDATAPhrase)

 public:
  // Reads the text record block when one is given.
  explicit CDATAPhrase(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;  // picture resource name
  std::wstring m_strText5;  // sound resource name
  std::wstring m_strText6;  // the chapters that use the phrase, each followed by "|"
};
