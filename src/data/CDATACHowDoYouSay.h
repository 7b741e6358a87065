// A how-do-you-say item: a prompt with its picture, sounds and answer texts (list "HowDoYouSay").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACHowDoYouSay;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACHowDoYouSay>;

class CDATACHowDoYouSay : public TRecord<CDATACHowDoYouSay> {
  DECLARE_SERIAL(CDATACHowDoYouSay)

 public:
  // Reads the text record block when one is given.
  explicit CDATACHowDoYouSay(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strPictureName;
  std::wstring m_strSoundName;
  std::wstring m_strText3;
  std::wstring m_strText4;  // from the text form only; never stored
  std::wstring m_strText5;
  std::wstring m_strSoundName2;
};
