// A prompt the user drags onto a fixed one (ID map "DraggablePrompts").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACDraggablePrompts;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACDraggablePrompts>;

class CDATACDraggablePrompts : public TRecord<CDATACDraggablePrompts> {
  DECLARE_SERIAL(CDATACDraggablePrompts)

 public:
  // Reads the text record block when one is given.
  explicit CDATACDraggablePrompts(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iDragAndMatchID = 0;
  std::wstring m_strText;
  std::wstring m_strPictureName;
  std::wstring m_strText2;
};
