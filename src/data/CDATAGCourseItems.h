// One lesson of the course catalogue (list "CourseItems"), with its type, level and tracks.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCourseItems;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCourseItems, RecordIndex::Indexed>;

class CDATAGCourseItems : public TRecord<CDATAGCourseItems, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGCourseItems)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCourseItems(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iItemType = 0;
  std::wstring m_strName;
  int m_iOrder = 0;
  int m_iValue = 0;
  std::wstring m_strTitle;
  int m_iItemVersion = 1;
  int m_iLevelType = 2;
  CDWordArray m_arrTracks;
  CDWordArray m_arrValues;
  std::wstring m_strGoals;
  int m_iLevel = 0;
  int m_iReserved = 0;  // written back as read
  int m_iNameNumber = 0;  // the integer value of m_strName; computed, never stored
};
