// The assignment of a dictionary entry to a topic (list "DictionaryManager").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGDictionaryManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGDictionaryManager>;

class CDATAGDictionaryManager : public TRecord<CDATAGDictionaryManager> {
  DECLARE_SERIAL(CDATAGDictionaryManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGDictionaryManager(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iWordID = 0;
  int m_iTopicID = 0;
  int m_iOrder = 0;
};
