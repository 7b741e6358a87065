/*
 * Builds the page as one string: a table of column headings, then a second table with the lines.
 * Title and column widths are worked out first and written into both tables, so that the headings
 * stand over their data. Title k and data row k make line k; a heading line takes up its index
 * without showing the row. Course texts and links are escaped as they are appended, while markup
 * and numbers go in as they are.
 */
#include "screens/lessons/tables/LessonTable.h"

#include <algorithm>
#include <string_view>

#include "screens/lessons/tables/PageText.h"

namespace {

using namespace std::string_view_literals;

constexpr wchar_t kChapterScheme[] = L"ORV://CHAP:";
constexpr wchar_t kOverviewScreen[] = L"|SCR:507";

void AppendNumber(std::wstring& page, long long n) { page.append(std::to_wstring(n)); }

// The link address of a line: the scheme and the title's escaped link.
std::wstring LineAddress(const TableCell& title) {
  std::wstring address = kChapterScheme;
  AppendEscaped(address, title.m_strLink);
  return address;
}

// The address must arrive with its links already escaped; escaping it here again would spoil the
// character references in it.
void OpenAnchor(std::wstring& page, const std::wstring& address) {
  page.append(L"<a href=\""sv);
  page.append(address);
  page.append(L"\">"sv);
}

void WriteDataCell(std::wstring& page, const TableCell& cell, std::size_t position, std::size_t count,
                   const std::wstring& lineAddress) {
  // The class depends on the cell's place: three cells get left, middle and both, and a single
  // cell gets both.
  const bool both = position + 1 == count || count == 1;
  const bool left = !both && position == 0;
  const wchar_t* place = both ? L"both" : left ? L"left" : L"middle";
  // Grey and empty cells return before the link is looked at, so a text or link they carry is not
  // written.
  if (cell.m_iKind == TableCell::kGrey) {
    page.append(L"\n          <td class=\""sv).append(place).append(L"gray\"></td>"sv);
    return;
  }
  if (cell.m_iKind == TableCell::kEmpty) {
    page.append(L"\n          <td class=\""sv).append(place).append(L"\">&nbsp;</td>"sv);
    return;
  }
  if (cell.m_iKind == TableCell::kBoldLower) {
    // The lower classes replace the plain ones, with "lower" standing for a middle cell.
    place = both ? L"bothlower" : left ? L"leftlower" : L"lower";
  }
  page.append(L"\n          <td class=\""sv).append(place).append(L"\">"sv);
  const bool linked = !cell.m_strLink.empty();
  if (linked) {
    // A cell's link extends its line's address: line link 12 and cell link 34 end in "12|SCR:34".
    std::wstring address = lineAddress;
    address.append(L"|SCR:"sv);
    AppendEscaped(address, cell.m_strLink);
    OpenAnchor(page, address);
  }
  switch (cell.m_iKind) {
    case TableCell::kBoldLower:
      page.append(L"<b>"sv);
      AppendEscaped(page, cell.m_strText);
      page.append(L"</b>"sv);
      break;
    case TableCell::kImage:
      page.append(L"<img src=\""sv);
      AppendEscaped(page, cell.m_strText);
      page.append(L"\"></img>"sv);
      break;
    default:
      AppendEscaped(page, cell.m_strText);
      break;
  }
  if (linked) page.append(L"</a>"sv);
  page.append(L"</td>"sv);
}

}  // namespace

LessonTable::LessonTable(const TableRowArray& headings, const TableRowArray& data, const TableRow& titles,
                         int titleWidthFlag)
    : m_headings(headings), m_data(data), m_titles(titles), m_iTitleWidthFlag(titleWidthFlag) {}

int LessonTable::TitleWidth() const {
  if (m_iTitleWidthFlag == 0) return kWideTitles;
  int widest = 0;
  // Every title counts, even a heading line that spans the whole table. Widths 80 and 150 give 120
  // through the cap, and no titles give 0.
  for (const TableCell& title : m_titles.Cells()) widest = std::max(widest, title.m_iWidth);
  return std::min(widest, kMaxTitleWidth);
}

std::vector<int> LessonTable::ColumnWidths() {
  std::vector<int> widths;
  if (m_headings.GetCount() == 0) return widths;
  // The title column and margin count towards the table's width but are not stretched themselves.
  // With title 100 and headings 100 and 136 the table is 368 wide; an area of 736 doubles the
  // headings to 200 and 272.
  long long tableWidth = TitleWidth() + kTableMargin;
  for (const TableCell& heading : m_headings.Rows().front().Cells()) {
    widths.push_back(heading.m_iWidth);
    tableWidth += heading.m_iWidth;
  }
  const int area = GetWidth();
  // Columns are only ever widened: a table as wide as the area or wider keeps its heading widths.
  // Fractions of a pixel are cut off.
  if (tableWidth < area) {
    for (int& width : widths)
      width = static_cast<int>(static_cast<double>(width) * area / static_cast<double>(tableWidth));
  }
  return widths;
}

void LessonTable::WriteColumnGroup(std::wstring& page, int titleWidth, const std::vector<int>& widths) const {
  page.append(L"\n        <colgroup span = \""sv);
  // The two extra columns are the 10 pixel padding and the title, so three headings give a span of
  // 5.
  AppendNumber(page, static_cast<long long>(widths.size()) + 2);
  page.append(L"\">\n          <col width=\"10px\"></col>\n          <col width=\""sv);
  AppendNumber(page, titleWidth);
  page.append(L"px\"></col>"sv);
  for (const int width : widths) {
    page.append(L"\n          <col width=\""sv);
    AppendNumber(page, width);
    page.append(L"px\"></col>"sv);
  }
  page.append(L"\n        </colgroup>"sv);
}

void LessonTable::WriteLine(std::wstring& page, const TableCell& title, std::size_t line) const {
  const long long span = static_cast<long long>(m_headings.GetCount() ? m_headings.Rows().front().GetCount() : 0) + 2;
  // This comes before the row check because a heading line needs no data row; any other title
  // without one is left out below.
  if (title.m_iKind == TableCell::kHeadingLine) {
    page.append(L"\n        <tr>\n          <td class=\"ltrack\" colspan=\""sv);
    AppendNumber(page, span);
    page.append(L"\">"sv);
    AppendEscaped(page, title.m_strText);
    page.append(L"</td>\n        </tr>"sv);
    return;
  }
  if (line >= m_data.GetCount()) return;
  const bool linked = !title.m_strLink.empty();
  // Built even for a title without a link, since the data cells base their own links on it.
  const std::wstring lineAddress = LineAddress(title);
  const std::wstring overview = lineAddress + kOverviewScreen;
  page.append(L"\n        <tr>"sv);
  if (title.m_iKind == TableCell::kHeadingTitle) {
    page.append(L"\n          <td class=\"lheader\" colspan=\""sv);
    // A heading title takes in the padding column and leaves only the last column over: with three
    // headings it spans 4 of 5.
    AppendNumber(page, span - 1);
    page.append(L"\">"sv);
  } else {
    page.append(L"\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\">"sv);
  }
  if (linked) OpenAnchor(page, overview);
  const bool bold = title.m_iKind == TableCell::kHeadingTitle || title.m_iKind == TableCell::kBoldTitle;
  if (bold) page.append(L"<b>"sv);
  AppendEscaped(page, title.m_strText);
  if (bold) page.append(L"</b>"sv);
  if (linked) page.append(L"</a>"sv);
  page.append(L"</td>"sv);
  const std::vector<TableCell>& cells = m_data.Rows()[line].Cells();
  // The row's own cell count decides which cell is last, not the number of headings.
  for (std::size_t j = 0; j < cells.size(); ++j) WriteDataCell(page, cells[j], j, cells.size(), lineAddress);
  page.append(L"\n        </tr>"sv);
}

std::wstring LessonTable::WriteLessonTablePage() {
  const int titleWidth = TitleWidth();
  const std::vector<int> widths = ColumnWidths();
  // There is one width per heading, so with no heading row this is 0 and the loops below never
  // reach for the first heading row.
  const std::size_t columns = widths.size();
  std::wstring page;
  std::size_t cells = 0;
  for (const TableRow& row : m_data.Rows()) cells += row.GetCount();
  // A rough size to save regrowing, not a limit: 10 titles and 30 cells reserve 2048 + 1280 + 1920
  // = 5248 characters.
  page.reserve(2048 + 128 * m_titles.GetCount() + 64 * cells);
  page.append(
      L"<html>\n  <head>\n    <link rel=\"stylesheet\" type=\"text/css\" href=\""sv);
  AppendEscaped(page, m_strStyleSheet);
  page.append(
      L"\" />\n  </head>  <body scroll=\"no\">\n    <div class=\"header\">\n      <table cellspacing=\"0\" "
      L"border=\"0\" cellpading=\"0\" width=\"100%\">"sv);
  WriteColumnGroup(page, titleWidth, widths);
  page.append(L"\n        <tr>\n          <td class=\"pad\"><b>&nbsp;</b></td>\n          <td "
              L"class=\"padmiddle\"><b><img src=\"transparent.gif\" width=\""sv);
  AppendNumber(page, titleWidth);
  page.append(L"\" height=\"1px\"></b></img></td>"sv);
  for (std::size_t i = 0; i < columns; ++i) {
    // A single heading gets topboth; of three, the first gets topleft, the second topmiddle and
    // the last topboth.
    const wchar_t* place = i == 0 ? (columns == 1 ? L"topboth" : L"topleft") : i + 1 == columns ? L"topboth" : L"topmiddle";
    page.append(L"\n          <td class=\""sv).append(place).append(L"\">"sv);
    AppendEscaped(page, m_headings.Rows().front().Cells()[i].m_strText);
    page.append(L"</td>"sv);
  }
  page.append(L"\n        </tr>\n      </table>\n    </div>"sv);
  page.append(
      L"\n    <div class=\"data\">\n      <table cellspacing=\"0\" border=\"0\" cellpadding=\"0\" width=\"100%\">"sv);
  // The two tables are laid out separately, so the second needs the same column widths again to
  // line up with the headings.
  WriteColumnGroup(page, titleWidth, widths);
  // A row one pixel high whose spacer image holds the title column open to its width, with an
  // empty cell for each heading.
  page.append(L"\n        <tr height=\"1px\">\n          <td></td>\n          <td><img src=\"transparent.gif\" width=\""sv);
  AppendNumber(page, titleWidth);
  page.append(L"\" height=\"1px\"></img></td>"sv);
  for (std::size_t i = 0; i < columns; ++i) page.append(L"\n          <td></td>"sv);
  page.append(L"</tr>"sv);
  // The titles set the number of lines, so data rows beyond the last title are not written.
  for (std::size_t k = 0; k < m_titles.GetCount(); ++k) WriteLine(page, m_titles.Cells()[k], k);
  page.append(L"\n      </table>\n    </div>\n  </body>\n</html>"sv);
  return page;
}
