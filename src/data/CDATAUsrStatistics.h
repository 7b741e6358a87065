// A dated log entry written at each sign-in (list "Statistics").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAUsrStatistics;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAUsrStatistics>;

class CDATAUsrStatistics : public TRecord<CDATAUsrStatistics> {
  DECLARE_SERIAL(CDATAUsrStatistics)

 public:
  CDATAUsrStatistics() = default;

  std::wstring m_strSessionText;
  int m_iSessionValue = 0;
  int m_iValue1 = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  std::wstring m_strDate;
  std::wstring m_strComment;
};
