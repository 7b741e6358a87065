// A clue number drawn in the top-left corner of a crossword cell.
#pragma once

struct CCrosswordMark {
  int m_iNumber = 0;
  int m_iX = 0;
  int m_iY = 0;
  int m_iDirection = 0;
};
