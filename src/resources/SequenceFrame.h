// One frame entry of an animation's named sequence: the frame index and four carried values
// (the shaped button reads the first two values of entry 1 as a point).
#pragma once

#include "platform/core/WinTypes.h"

struct SequenceFrame {
  LONG m_nFrame = -1;
  LONG m_anValues[4] = {0, 0, 0, 0};
};
