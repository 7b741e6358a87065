// A piece of the chapter's reading text with its meaning (ID map "ReadingActivities").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACReadingActivities;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACReadingActivities>;

class CDATACReadingActivities : public TRecord<CDATACReadingActivities> {
  DECLARE_SERIAL(CDATACReadingActivities)

 public:
  // Reads the text record block when one is given.
  explicit CDATACReadingActivities(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iOrder = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
};
