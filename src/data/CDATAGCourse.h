// A course of the course catalogue (ID map "Courses").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCourse;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCourse>;

class CDATAGCourse : public TRecord<CDATAGCourse> {
  DECLARE_SERIAL(CDATAGCourse)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCourse(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
  int m_iNumber = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
};
