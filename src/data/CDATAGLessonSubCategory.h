// A sub-category of a lesson track (list "LessonSubCategories").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGLessonSubCategory;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGLessonSubCategory>;

class CDATAGLessonSubCategory : public TRecord<CDATAGLessonSubCategory> {
  DECLARE_SERIAL(CDATAGLessonSubCategory)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGLessonSubCategory(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  int m_iCategoryID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iOrder = 0;
};
