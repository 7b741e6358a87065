// A named frame sequence of an animation: its frame entries and items.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "resources/SequenceFrame.h"
#include "resources/SequenceItem.h"

struct AnimationSequence {
  std::wstring m_strName;
  DWORD m_dwValue = 5;
  std::vector<SequenceFrame> m_frames;
  std::vector<SequenceItem> m_items;

  // Bytes the sequence accounts for in the resource's memory cost.
  DWORD Cost() const;
};
