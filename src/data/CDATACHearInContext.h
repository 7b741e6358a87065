// Links a vocabulary word to a story item it is heard in (list "HearInContext").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACHearInContext;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACHearInContext>;

class CDATACHearInContext : public TRecord<CDATACHearInContext> {
  DECLARE_SERIAL(CDATACHearInContext)

 public:
  // Reads the text record block when one is given.
  explicit CDATACHearInContext(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  int m_iValue2 = 0;
};
