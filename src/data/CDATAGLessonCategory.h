// A track of lessons (list "LessonCategories"); its positions order the sub-categories.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGLessonCategory;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGLessonCategory, RecordIndex::Indexed>;

class CDATAGLessonCategory : public TRecord<CDATAGLessonCategory, RecordIndex::Indexed> {
  DECLARE_SERIAL(CDATAGLessonCategory)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGLessonCategory(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iOrder = 0;
};
