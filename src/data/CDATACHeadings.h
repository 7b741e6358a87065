// A heading of the vocabulary (ID map "Headings"); its positions order the vocabulary.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACHeadings;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACHeadings, RecordIndex::Indexed>;

class CDATACHeadings : public TRecord<CDATACHeadings, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATACHeadings)

 public:
  // Reads the text record block when one is given.
  explicit CDATACHeadings(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  int m_iOrder = 0;
  std::wstring m_strText;
};
