// One answer word of a crossword puzzle with its clue, and where the layout put it. The grid owns
// its entries; an entry the layout did not place has no cells.
#pragma once

#include <string>

struct CCrosswordEntry {
  int m_iNumber = 0;  // clue number, 0 until numbered
  int m_iX = 0;       // first cell
  int m_iY = 0;
  int m_iEndX = 0;    // last cell
  int m_iEndY = 0;
  int m_bPlaced = 0;
  int m_iDirection = 0;  // 1 across, 0 down
  std::wstring m_strWord;  // the answer as written in the grid
  std::wstring m_strClue;

  bool Covers(int x, int y) const {
    return m_bPlaced && x >= m_iX && x <= m_iEndX && y >= m_iY && y <= m_iEndY;
  }
};
