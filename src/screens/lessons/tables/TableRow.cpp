/*
 * Totals count a cell's size as it was when added.
 */
#include "screens/lessons/tables/TableRow.h"

#include <algorithm>

void TableRow::AddCell(const TableCell& cell) {
  m_arrCells.push_back(cell);
  m_iHeight = std::max(m_iHeight, cell.m_iHeight);
  m_iWidth += cell.m_iWidth;
}
