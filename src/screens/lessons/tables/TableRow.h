// A line of a lesson page's table and the list of such lines. A row keeps a label (never
// written), its cells, its height (the largest cell height) and its width (the cells' sum).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/lessons/tables/TableCell.h"

class TableRow {
 public:
  TableRow() = default;
  explicit TableRow(std::wstring label) : m_strLabel(std::move(label)) {}

  // Appends a copy of the cell.
  void AddCell(const TableCell& cell);
  const std::vector<TableCell>& Cells() const { return m_arrCells; }
  std::size_t GetCount() const { return m_arrCells.size(); }

  std::wstring m_strLabel;
  int m_iHeight = 0;
  int m_iWidth = 0;

 private:
  std::vector<TableCell> m_arrCells;
};

class TableRowArray {
 public:
  // Appends a copy of the row.
  void Add(const TableRow& row) { m_arrRows.push_back(row); }
  const std::vector<TableRow>& Rows() const { return m_arrRows; }
  std::size_t GetCount() const { return m_arrRows.size(); }

 private:
  std::vector<TableRow> m_arrRows;
};
