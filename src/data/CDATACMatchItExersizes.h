// A match-it item with two sides (ID map "MatchItExersizes").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACMatchItExersizes;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACMatchItExersizes>;

class CDATACMatchItExersizes : public TRecord<CDATACMatchItExersizes> {
  DECLARE_SERIAL(CDATACMatchItExersizes)

 public:
  // Reads the text record block when one is given.
  explicit CDATACMatchItExersizes(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strSoundName;
  std::wstring m_strText;
  std::wstring m_strText2;
  std::wstring m_strPictureName;
  std::wstring m_strText3;
  int m_iValue2 = 0;
  std::wstring m_strText4;
  std::wstring m_strText5;
  int m_iValue3 = 0;
  std::wstring m_strSoundName2;
  std::wstring m_strText6;
  std::wstring m_strText7;
  std::wstring m_strPictureName2;
  std::wstring m_strText8;
  std::wstring m_strText9;
  std::wstring m_strText10;
};
