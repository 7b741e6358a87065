// A category of online resources (ID map "OnlineCategories"); its positions order the resources.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGOnlineResourceCategory;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGOnlineResourceCategory, RecordIndex::Indexed>;

class CDATAGOnlineResourceCategory : public TRecord<CDATAGOnlineResourceCategory, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGOnlineResourceCategory)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGOnlineResourceCategory(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iOrder = 0;
};
