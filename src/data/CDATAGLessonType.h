// A lesson type or level (list "LessonLevels").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGLessonType;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGLessonType>;

class CDATAGLessonType : public TRecord<CDATAGLessonType> {
  DECLARE_SERIAL(CDATAGLessonType)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGLessonType(const BYTE* pBlock = nullptr);

  int GetRecordID() const override { return m_iID; }
  int GetSortKeys(CDWordArray* pNumeric, CStringArray* pText) const override;
  int CompareSortKeys(const CDATABase& other) const override;

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  int m_iOrder = 0;
};
