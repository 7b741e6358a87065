// An information entry of a data file (list "Info").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAInfo;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAInfo>;

class CDATAInfo : public TRecord<CDATAInfo> {
  DECLARE_SERIAL(CDATAInfo)

 public:
  // Reads the text record block when one is given.
  explicit CDATAInfo(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  int m_iValue = 0;
};
