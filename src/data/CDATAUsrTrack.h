// A visit and completion mark of the user (ID map "Track", keyed by m_iKey).
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAUsrTrack;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAUsrTrack>;

class CDATAUsrTrack : public TRecord<CDATAUsrTrack> {
  DECLARE_SERIAL(CDATAUsrTrack)

 public:
  CDATAUsrTrack() = default;

  int m_iVersion = 0;
  int m_iKind = 0;
  int m_iKey = 0;
  int m_iFlags = 0;
  std::wstring m_strLastTime;
  std::wstring m_strFirstTime;
};
