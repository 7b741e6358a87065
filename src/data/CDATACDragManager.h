// A correct pair of a fixed and a draggable prompt (list "DragManager").
#pragma once

#include <string>

#include "data/TRecord.h"

class CDATACDragManager;
// Instantiated in the class's source file, with its field tables.
extern template class TRecord<CDATACDragManager>;

class CDATACDragManager : public TRecord<CDATACDragManager> {
  DECLARE_SERIAL(CDATACDragManager)

 public:
  // Reads the text record block when one is given.
  explicit CDATACDragManager(const BYTE* pBlock = nullptr);

  int m_iID = 0;
  int m_iStaticPromptID = 0;
  int m_iDraggablePromptID = 0;
  std::wstring m_strText;
  std::wstring m_strSoundName;
};
