// A topic of the dictionary (ID map "DictionaryTopics").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGDictionaryTopics;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGDictionaryTopics, RecordIndex::Indexed>;

class CDATAGDictionaryTopics : public TRecord<CDATAGDictionaryTopics, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGDictionaryTopics)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGDictionaryTopics(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
};
