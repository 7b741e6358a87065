// The table of a lesson page (the objectives page, the completion report): column headings
// over one line per line title, each line followed by its data row, written as one HTML page.
// The window is never created; its owner sets the width and height of the browser area.
// The table only looks at the three collections: their owner keeps them while it lives.
#pragma once

#include <string>
#include <vector>

#include "framework/windows/TWnd.h"
#include "screens/lessons/tables/TableRow.h"

class LessonTable : public TWnd {
 public:
  static constexpr int kWideTitles = 300;    // the title column with the title-width flag 0
  static constexpr int kMaxTitleWidth = 120; // the widest title column measured from the titles
  static constexpr int kTableMargin = 32;

  // Only the first heading row is used: its cells are the columns. Data row k belongs to
  // line title k. With titleWidthFlag 0 the title column is 300 pixels wide, else as wide as
  // the widest line title, at most 120.
  LessonTable(const TableRowArray& headings, const TableRowArray& data, const TableRow& titles, int titleWidthFlag);

  // The address of the page's style sheet.
  void SetStyleSheet(const std::wstring& address) { m_strStyleSheet = address; }
  // The whole page. Every text, image source, link and the style sheet address are written
  // with "&", "<", ">" and '"' as character references, so course texts show as written.
  std::wstring WriteLessonTablePage();

  int TitleWidth() const;
  // Each column's width: its heading's, stretched in proportion when the table is narrower
  // than the width set by the owner.
  std::vector<int> ColumnWidths();

 private:
  void WriteColumnGroup(std::wstring& page, int titleWidth, const std::vector<int>& widths) const;
  void WriteLine(std::wstring& page, const TableCell& title, std::size_t line) const;

  const TableRowArray& m_headings;
  const TableRowArray& m_data;
  const TableRow& m_titles;
  int m_iTitleWidthFlag = 0;
  std::wstring m_strStyleSheet;
};
