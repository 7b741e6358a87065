// A navigation target: the screen and content a navigation request leads to. The main frame
// keeps one as its default target.
#pragma once

#include <string>

struct NavTarget {
  std::wstring m_strContentKey;
  std::wstring m_strName;
  int m_nCanvasId = 0;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nIndex = -1;
};
