// A timed note of a cultural movie (list "CulturalMovieNotes"); times in 1/600 s.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCulturalMovieNotes;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCulturalMovieNotes>;

class CDATAGCulturalMovieNotes : public TRecord<CDATAGCulturalMovieNotes> {
  DECLARE_SERIAL(CDATAGCulturalMovieNotes)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCulturalMovieNotes(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iValue = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
  int m_iTime = 0;
  int m_iTime2 = 0;
  int m_iTime3 = 0;
  int m_iTime4 = 0;
};
