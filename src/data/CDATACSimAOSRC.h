// An animated-object source of a simulation (list "SimAOSrc").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACSimAOSRC;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACSimAOSRC>;

class CDATACSimAOSRC : public TRecord<CDATACSimAOSRC> {
  DECLARE_SERIAL(CDATACSimAOSRC)

 public:
  CDATACSimAOSRC() = default;

  int m_iID = 0;
  int m_iValue1 = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  int m_iValue4 = 0;
  int m_iValue5 = 0;
  std::wstring m_strText;
};
