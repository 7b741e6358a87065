// A sound of the global sound list (list "GlobalSounds").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGGlobalSounds;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGGlobalSounds>;

class CDATAGGlobalSounds : public TRecord<CDATAGGlobalSounds> {
  DECLARE_SERIAL(CDATAGGlobalSounds)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGGlobalSounds(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strSoundName;
};
