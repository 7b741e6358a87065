// The cultural note of a chapter (list "CulturalNotes"); m_strChapter names the chapter by its number text.
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATAGCulturalNotes;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATAGCulturalNotes>;

class CDATAGCulturalNotes : public TRecord<CDATAGCulturalNotes> {
  DECLARE_SERIAL(CDATAGCulturalNotes)

 public:
  // Reads the text record block when one is given.
  explicit CDATAGCulturalNotes(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  std::wstring m_strChapter;
  std::wstring m_strText;
  std::wstring m_strText2;
};
