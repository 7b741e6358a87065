// One entry of a recognition result as a speech client hands it on: the recognised words, the
// action tag between angle brackets after them ("" when none) and the score (0 to 10,000).
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

struct KVResult {
  std::wstring strText;
  std::wstring strTag;
  WORD wScore = 0;
};
