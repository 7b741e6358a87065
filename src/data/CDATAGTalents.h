// A talent entry: a number and a text (ID map "Talents").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGTalents;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGTalents>;

class CDATAGTalents : public TRecord<CDATAGTalents> {
  DECLARE_SERIAL(CDATAGTalents)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGTalents(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
};
