// A category of chapter activities (ID map "ChapterActivitiesCategories").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGActivityCategory;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGActivityCategory>;

class CDATAGActivityCategory : public TRecord<CDATAGActivityCategory> {
  DECLARE_SERIAL(CDATAGActivityCategory)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGActivityCategory(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
};
