// An entry of the chapter introduction (ID map "Introduction").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACIntroduction;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACIntroduction>;

class CDATACIntroduction : public TRecord<CDATACIntroduction> {
  DECLARE_SERIAL(CDATACIntroduction)

 public:
  // Reads the text record block when one is given.
  explicit CDATACIntroduction(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  int m_iValue = 0;
  std::wstring m_strText2;
  std::wstring m_strText3;
  std::wstring m_strText4;
  std::wstring m_strSoundName;
  int m_iScoreRef = 0;  // score shown on the objectives page: an activity ID in bits 8 and up, else an activity kind in bits 0 to 7
};
