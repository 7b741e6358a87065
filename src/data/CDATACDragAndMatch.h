// A drag-and-match exercise of the chapter (ID map "DragAndMatch").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACDragAndMatch;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACDragAndMatch>;

class CDATACDragAndMatch : public TRecord<CDATACDragAndMatch> {
  DECLARE_SERIAL(CDATACDragAndMatch)

 public:
  // Reads the text record block when one is given.
  explicit CDATACDragAndMatch(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iActivityID = 0;
  std::wstring m_strSoundName;
  std::wstring m_strText;
};
