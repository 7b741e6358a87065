// An activity of the chapter (ID map "ChapterActivitiesManager"); its positions order the story items.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACActivitiesManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACActivitiesManager, RecordIndex::Indexed>;

class CDATACActivitiesManager : public TRecord<CDATACActivitiesManager, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATACActivitiesManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATACActivitiesManager(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iImplementationID = 0;
  int m_iActivityType = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iOrder = 0;
  int m_iValue = 0;
};
