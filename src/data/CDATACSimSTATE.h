// A state of a conversation simulation (list "State"); m_iID is the simulation number.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACSimSTATE;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACSimSTATE>;

class CDATACSimSTATE : public TRecord<CDATACSimSTATE> {
  DECLARE_SERIAL(CDATACSimSTATE)

 public:
  CDATACSimSTATE() = default;

  int m_iID = 0;
  int m_iValue1 = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  int m_iSTATE_ID = 0;  // state number within the simulation; 0 ends it
  int m_iValue5 = 0;
  int m_iValue6 = 0;  // utterance played in the state
  int m_iValue7 = 0;
  int m_iMaxLoops = 0;  // how often the state may repeat
  int m_iValue9 = 0;
  int m_iValue10 = 0;  // state after no recognised answer
  int m_iValue11 = 0;
  int m_iValue12 = 0;  // state after a wrong answer
  int m_iValue13 = 0;
  int m_iStateType = 0;  // what the engine does in the state
  int m_iValue15 = 0;
  int m_iNextState = 0;  // state that follows when the state moves on by itself
  int m_iValue17 = 0;
  int m_iValue18 = 0;
  int m_iValue19 = 0;
  int m_iValue20 = 0;
  int m_iValue21 = 0;
  int m_iValue22 = 0;
  std::wstring m_strText1;
  std::wstring m_strText2;
  std::wstring m_strText3;
};
