// A cultural movie (ID map "CulturalMovies").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCulturalMovies;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCulturalMovies>;

class CDATAGCulturalMovies : public TRecord<CDATAGCulturalMovies> {
  DECLARE_SERIAL(CDATAGCulturalMovies)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCulturalMovies(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strText;
  std::wstring m_strText2;
};
