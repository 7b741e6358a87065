// An animated-object action of a simulation state (list "SimAOAct").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACSimAOACT;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACSimAOACT>;

class CDATACSimAOACT : public TRecord<CDATACSimAOACT> {
  DECLARE_SERIAL(CDATACSimAOACT)

 public:
  CDATACSimAOACT() = default;

  int m_iID = 0;
  int m_iValue1 = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  int m_iValue4 = 0;
  int m_iValue5 = 0;
  int m_iValue6 = 0;
};
