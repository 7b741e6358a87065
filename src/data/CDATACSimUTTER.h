// An utterance of a simulation: a stretch of its movie with its texts (list "Utter").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACSimUTTER;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACSimUTTER>;

class CDATACSimUTTER : public TRecord<CDATACSimUTTER> {
  DECLARE_SERIAL(CDATACSimUTTER)

 public:
  CDATACSimUTTER() = default;

  int m_iID = 0;
  int m_iValue1 = 0;
  int m_iValue2 = 0;
  int m_iValue3 = 0;
  int m_iValue4 = 0;  // utterance number
  int m_iValue5 = 0;
  int m_iValue6 = 0;
  int m_iValue7 = 0;
  int m_iValue8 = 0;
  int m_iValue9 = 0;
  int m_iValue10 = 0;
  int m_iValue11 = 0;
  int m_iValue12 = 0;
  int m_iValue13 = 0;
  std::wstring m_strText1;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  std::wstring m_strText5;
  std::wstring m_strText6;
  std::wstring m_strText7;
  std::wstring m_strText8;
  std::wstring m_strText9;
  std::wstring m_strText10;
  std::wstring m_strText11;
  std::wstring m_strText12;
};
