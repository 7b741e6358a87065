// A transition of a simulation state: up to ten keys, each with the state it leads to (list "Trans").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACSimTRANS;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACSimTRANS>;

class CDATACSimTRANS : public TRecord<CDATACSimTRANS> {
  DECLARE_SERIAL(CDATACSimTRANS)

 public:
  CDATACSimTRANS() = default;

  int m_iID = 0;
  int m_iValue1 = 0;
  int m_iOwnerStateID = 0;
  int m_iKey1 = 0;
  int m_iTarget1 = 0;
  int m_iKey2 = 0;
  int m_iTarget2 = 0;
  int m_iKey3 = 0;
  int m_iTarget3 = 0;
  int m_iKey4 = 0;
  int m_iTarget4 = 0;
  int m_iKey5 = 0;
  int m_iTarget5 = 0;
  int m_iKey6 = 0;
  int m_iTarget6 = 0;
  int m_iKey7 = 0;
  int m_iTarget7 = 0;
  int m_iKey8 = 0;
  int m_iTarget8 = 0;
  int m_iKey9 = 0;
  int m_iTarget9 = 0;
  int m_iKey10 = 0;
  int m_iTarget10 = 0;
  std::wstring m_strText;
};
