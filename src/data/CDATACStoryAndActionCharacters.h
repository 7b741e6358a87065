// A character of the chapter's story (ID map "Characters").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACStoryAndActionCharacters;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACStoryAndActionCharacters>;

class CDATACStoryAndActionCharacters : public TRecord<CDATACStoryAndActionCharacters> {
  DECLARE_SERIAL(CDATACStoryAndActionCharacters)

 public:
  // Reads the text record block when one is given.
  explicit CDATACStoryAndActionCharacters(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strName;
  int m_iValue = 0;
  std::wstring m_strPictureName;
  int m_iValue2 = 0;  // from the text form only; never stored
};
