// One entry of the global table of contents (list "GlobalTableOfContents").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGActivitiesManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGActivitiesManager>;

class CDATAGActivitiesManager : public TRecord<CDATAGActivitiesManager> {
  DECLARE_SERIAL(CDATAGActivitiesManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGActivitiesManager(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  std::wstring m_strText5;
  int m_iValue = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
};
