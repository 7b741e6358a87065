// The global copy of one chapter activity, tagged with its chapter number text (list "AllChaptersActivities").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGAllChaptersActivities;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGAllChaptersActivities, RecordIndex::Indexed>;

class CDATAGAllChaptersActivities : public TRecord<CDATAGAllChaptersActivities, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGAllChaptersActivities)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGAllChaptersActivities(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iImplementationID = 0;
  int m_iActivityType = 0;
  std::wstring m_strName;
  std::wstring m_strTitle;
  std::wstring m_strText;
  int m_iOrder = 0;
  int m_iValue = 0;
};
