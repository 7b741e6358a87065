// An entry of the bilingual dictionary (ID map "Dictionary"); its positions order the topic
// assignments.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGDictionary;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGDictionary, RecordIndex::Indexed>;

class CDATAGDictionary : public TRecord<CDATAGDictionary, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGDictionary)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGDictionary(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;
  bool AppendFoldedSortText(std::wstring& out) const override;

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;  // the word; the sort key
  std::wstring m_strText3;
  std::wstring m_strText4;
  std::wstring m_strSoundName;
  std::wstring m_strText5;  // the chapters that use the word, each followed by "|"
  std::wstring m_strText6;  // picture resource name
  std::wstring m_strText7;
};
