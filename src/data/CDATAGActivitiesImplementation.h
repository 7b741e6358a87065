// An exercise implementation that chapter activities name (ID map "ChapterActivitiesImplementations").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGActivitiesImplementation;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGActivitiesImplementation>;

class CDATAGActivitiesImplementation : public TRecord<CDATAGActivitiesImplementation> {
  DECLARE_SERIAL(CDATAGActivitiesImplementation)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGActivitiesImplementation(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
  std::wstring m_strText;
  std::wstring m_strText2;
};
