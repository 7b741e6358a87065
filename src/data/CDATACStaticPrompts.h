// A fixed prompt of a drag-and-match exercise (ID map "StaticPrompts").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACStaticPrompts;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACStaticPrompts>;

class CDATACStaticPrompts : public TRecord<CDATACStaticPrompts> {
  DECLARE_SERIAL(CDATACStaticPrompts)

 public:
  // Reads the text record block when one is given.
  explicit CDATACStaticPrompts(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iDragAndMatchID = 0;
  std::wstring m_strText;
  std::wstring m_strSoundName;
  std::wstring m_strPictureName;
  std::wstring m_strText2;
};
