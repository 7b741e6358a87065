// The lesson pages' HTML: the page text for one and three columns, every cell kind, column
// widths, escaping, and the bytes of the page file. The expected texts are written out by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/TestApp.h"
#include "framework/text/TTextManager.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "platform/core/TempHome.h"
#include "screens/lessons/tables/LessonPageFile.h"
#include "screens/lessons/tables/LessonTable.h"

namespace {

// Builds lesson tables from small hand-made cells and compares the page text, the column widths
// and the bytes of the written file with fixed results. A table takes heading rows, data rows and
// one row of titles, in which each cell stands for a line of the page and is paired by position
// with a data row. The style sheet and the available width are set before the page is asked for.
// The page text is then a separate matter from the file, whose writer turns it into Windows bytes
// and places the spacer image beside it.
TableCell Cell(int kind, const wchar_t* text, const wchar_t* link = L"", int width = 0) {
  TableCell cell(kind, 78, text, link);
  cell.m_iWidth = width;
  return cell;
}

// Cells keep the order of the list, and that order decides their column in a data row or their
// line in the title row.
TableRow Row(std::initializer_list<TableCell> cells) {
  TableRow row(L"row");
  for (const TableCell& cell : cells) row.AddCell(cell);
  return row;
}

TableRowArray Rows(std::initializer_list<TableRow> rows) {
  TableRowArray array;
  for (const TableRow& row : rows) array.Add(row);
  return array;
}

TEST(LessonTablePage, OneColumnEveryLineKind) {
  const TableRowArray headings = Rows({Row({Cell(5, L"Score", L"", 40)})});
  // Row n belongs to title n. "Level 1" spans the whole table, so its blank data cell is not
  // written, and "Done" goes with "Hello!". There are five data rows for six titles, so "Orphan"
  // has no partner and does not appear.
  const TableRowArray data = Rows({Row({Cell(4, L"")}), Row({Cell(1, L"Done", L"508")}), Row({Cell(3, L"")}),
                                   Row({Cell(4, L"")}), Row({Cell(0, L"75%")})});
  const TableRow titles = Row({Cell(8, L"Level 1"), Cell(7, L"Hello!", L"01"), Cell(6, L"Greet"), Cell(6, L"Intro"),
                               Cell(9, L"Trip", L"03"), Cell(6, L"Orphan", L"04")});
  LessonTable table(headings, data, titles, 0);
  table.SetStyleSheet(L"C:\\Course\\Data\\HTML\\mystyle.css");
  // With no width to fill, the score column keeps the 40 of its heading.
  table.SetWidth(0);
  // A data cell's link gives only the screen, and the chapter comes from its line's title: "508"
  // beside title link "01" becomes CHAP:01|SCR:508. The title's own link goes to screen 507. Data
  // kind 1 is bold, 3 is gray and 4 is a blank space.
  const std::wstring expected =
      L"<html>\n  <head>\n    <link rel=\"stylesheet\" type=\"text/css\" href=\"C:\\Course\\Data\\HTML\\mystyle.css\" />\n"
      L"  </head>  <body scroll=\"no\">\n    <div class=\"header\">\n"
      L"      <table cellspacing=\"0\" border=\"0\" cellpading=\"0\" width=\"100%\">"
      L"\n        <colgroup span = \"3\">\n          <col width=\"10px\"></col>\n          <col width=\"300px\"></col>"
      L"\n          <col width=\"40px\"></col>\n        </colgroup>"
      L"\n        <tr>\n          <td class=\"pad\"><b>&nbsp;</b></td>"
      L"\n          <td class=\"padmiddle\"><b><img src=\"transparent.gif\" width=\"300\" height=\"1px\"></b></img></td>"
      L"\n          <td class=\"topboth\">Score</td>"
      L"\n        </tr>\n      </table>\n    </div>"
      L"\n    <div class=\"data\">\n      <table cellspacing=\"0\" border=\"0\" cellpadding=\"0\" width=\"100%\">"
      L"\n        <colgroup span = \"3\">\n          <col width=\"10px\"></col>\n          <col width=\"300px\"></col>"
      L"\n          <col width=\"40px\"></col>\n        </colgroup>"
      L"\n        <tr height=\"1px\">\n          <td></td>"
      L"\n          <td><img src=\"transparent.gif\" width=\"300\" height=\"1px\"></img></td>\n          <td></td></tr>"
      L"\n        <tr>\n          <td class=\"ltrack\" colspan=\"3\">Level 1</td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>"
      L"\n          <td class=\"ltitle\"><a href=\"ORV://CHAP:01|SCR:507\"><b>Hello!</b></a></td>"
      L"\n          <td class=\"bothlower\"><a href=\"ORV://CHAP:01|SCR:508\"><b>Done</b></a></td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\">Greet</td>"
      L"\n          <td class=\"bothgray\"></td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\">Intro</td>"
      L"\n          <td class=\"both\">&nbsp;</td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"lheader\" colspan=\"2\"><a href=\"ORV://CHAP:03|SCR:507\"><b>Trip</b></a></td>"
      L"\n          <td class=\"both\">75%</td>\n        </tr>"
      L"\n      </table>\n    </div>\n  </body>\n</html>";
  EXPECT_EQ(table.WriteLessonTablePage(), expected);
}

TEST(LessonTablePage, ThreeColumnsPlacesAndKinds) {
  const TableRowArray headings =
      Rows({Row({Cell(5, L"A", L"", 50), Cell(5, L"B", L"", 60), Cell(5, L"C", L"", 70)})});
  // Kind 2 writes its text as an image source. The last row has two cells for three columns and
  // uses kinds 7 and 9, which as data are written like plain text.
  const TableRowArray data = Rows({Row({Cell(2, L"check.gif", L"508"), Cell(0, L"x"), Cell(1, L"y")}),
                                   Row({Cell(3, L""), Cell(3, L""), Cell(3, L"")}),
                                   Row({Cell(4, L""), Cell(1, L"z", L"511"), Cell(4, L"")}),
                                   Row({Cell(7, L"seven"), Cell(9, L"nine", L"1")})});
  // The second title has no link and is still bold across the line, with its gray cells written
  // after it. The fourth has no link either, so the link of "nine" carries an empty chapter.
  const TableRow titles = Row({Cell(6, L"One", L"01", 90), Cell(9, L"Two", L"", 150), Cell(6, L"Three", L"03"),
                               Cell(6, L"Four", L"", 10)});
  LessonTable table(headings, data, titles, 1);
  table.SetStyleSheet(L"s.css");
  // 664 is twice 332, the sum of the title column (120), the headings (50 + 60 + 70) and 32, so
  // the three columns double to 100, 120 and 140.
  table.SetWidth(664);
  const std::wstring columns =
      L"\n        <colgroup span = \"5\">\n          <col width=\"10px\"></col>\n          <col width=\"120px\"></col>"
      L"\n          <col width=\"100px\"></col>\n          <col width=\"120px\"></col>\n          <col width=\"140px\"></col>"
      L"\n        </colgroup>";
  // The class follows the place: first is "left", inner "middle", last "both". Kind 1 gives
  // "lower" in the middle and "bothlower" at the end. The last cell present counts as the end, so
  // in the short row the second cell already gets "both".
  const std::wstring expected =
      L"<html>\n  <head>\n    <link rel=\"stylesheet\" type=\"text/css\" href=\"s.css\" />\n"
      L"  </head>  <body scroll=\"no\">\n    <div class=\"header\">\n"
      L"      <table cellspacing=\"0\" border=\"0\" cellpading=\"0\" width=\"100%\">" +
      columns +
      L"\n        <tr>\n          <td class=\"pad\"><b>&nbsp;</b></td>"
      L"\n          <td class=\"padmiddle\"><b><img src=\"transparent.gif\" width=\"120\" height=\"1px\"></b></img></td>"
      L"\n          <td class=\"topleft\">A</td>\n          <td class=\"topmiddle\">B</td>\n          <td class=\"topboth\">C</td>"
      L"\n        </tr>\n      </table>\n    </div>"
      L"\n    <div class=\"data\">\n      <table cellspacing=\"0\" border=\"0\" cellpadding=\"0\" width=\"100%\">" +
      columns +
      L"\n        <tr height=\"1px\">\n          <td></td>"
      L"\n          <td><img src=\"transparent.gif\" width=\"120\" height=\"1px\"></img></td>"
      L"\n          <td></td>\n          <td></td>\n          <td></td></tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>"
      L"\n          <td class=\"ltitle\"><a href=\"ORV://CHAP:01|SCR:507\">One</a></td>"
      L"\n          <td class=\"left\"><a href=\"ORV://CHAP:01|SCR:508\"><img src=\"check.gif\"></img></a></td>"
      L"\n          <td class=\"middle\">x</td>\n          <td class=\"bothlower\"><b>y</b></td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"lheader\" colspan=\"4\"><b>Two</b></td>"
      L"\n          <td class=\"leftgray\"></td>\n          <td class=\"middlegray\"></td>\n          <td class=\"bothgray\"></td>"
      L"\n        </tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>"
      L"\n          <td class=\"ltitle\"><a href=\"ORV://CHAP:03|SCR:507\">Three</a></td>"
      L"\n          <td class=\"left\">&nbsp;</td>\n          <td class=\"lower\"><a href=\"ORV://CHAP:03|SCR:511\"><b>z</b></a></td>"
      L"\n          <td class=\"both\">&nbsp;</td>\n        </tr>"
      L"\n        <tr>\n          <td class=\"padleft\">&nbsp;</td>\n          <td class=\"ltitle\">Four</td>"
      L"\n          <td class=\"left\">seven</td>\n          <td class=\"both\"><a href=\"ORV://CHAP:|SCR:1\">nine</a></td>"
      L"\n        </tr>"
      L"\n      </table>\n    </div>\n  </body>\n</html>";
  EXPECT_EQ(table.WriteLessonTablePage(), expected);
}

TEST(LessonTablePage, TitleAndColumnWidths) {
  const TableRowArray headings = Rows({Row({Cell(5, L"A", L"", 50), Cell(5, L"B", L"", 60), Cell(5, L"C", L"", 70)})});
  // Empty, since the widths come from the headings, the titles and the area alone.
  const TableRowArray data;
  // With flag 1 the title column is the widest title, held to 120: 90 and 150 give 120, 90 and 110
  // give 110. With flag 0 it is 300 even for a title of 400. The other columns grow by area / W,
  // rounded down, and never shrink: an area of 200 leaves them at 50, 60 and 70.
  const struct {
    int flag;
    std::vector<int> titleWidths;
    int area;
    int titleColumn;
    std::vector<int> widths;
  } cases[] = {
      // W = 120 + 180 + 32 = 332.
      {1, {90, 150}, 664, 120, {100, 120, 140}},
      {1, {90, 150}, 332, 120, {50, 60, 70}},
      {1, {90, 150}, 200, 120, {50, 60, 70}},
      {1, {90, 150}, 333, 120, {50, 60, 70}},  // 50 x 333 / 332 = 50.15, truncated
      {1, {90, 110}, 1000, 110, {155, 186, 217}},  // W = 322: 155.3, 186.3, 217.4
      {1, {}, 0, 0, {50, 60, 70}},
      {0, {400}, 0, 300, {50, 60, 70}},
  };
  for (const auto& c : cases) {
    // Names the area in a failure message, since the cases share the same checks.
    SCOPED_TRACE(c.area);
    TableRow titles;
    for (const int width : c.titleWidths) titles.AddCell(Cell(6, L"t", L"", width));
    LessonTable table(headings, data, titles, c.flag);
    table.SetWidth(c.area);
    EXPECT_EQ(table.TitleWidth(), c.titleColumn);
    EXPECT_EQ(table.ColumnWidths(), c.widths);
  }
}

TEST(LessonTablePage, CourseTextsAreWrittenLiterally) {
  const TableRowArray headings = Rows({Row({Cell(5, L"<Score>")})});
  // Puts markup characters in each place a course text can reach: cell text, link target, image
  // name, title, heading and style sheet path.
  const TableRowArray data =
      Rows({Row({Cell(0, L"<b>\"x\"</b>", L"5&6"), Cell(2, L"a&b\".gif")}), Row({Cell(1, L"1 > 0")})});
  const TableRow titles = Row({Cell(7, L"Tom & Jerry <2>", L"0\"5"), Cell(8, L"A&B")});
  LessonTable table(headings, data, titles, 0);
  table.SetStyleSheet(L"C:\\A&B\\mystyle.css");
  const std::wstring page = table.WriteLessonTablePage();
  // Quotes have to be escaped as well as angle brackets and ampersands, because links and file
  // names stand inside quoted attributes, where a raw quote would end the value early.
  const wchar_t* written[] = {
      L"href=\"C:\\A&amp;B\\mystyle.css\"",
      L"<td class=\"topboth\">&lt;Score&gt;</td>",
      L"<a href=\"ORV://CHAP:0&quot;5|SCR:507\"><b>Tom &amp; Jerry &lt;2&gt;</b></a>",
      L"<a href=\"ORV://CHAP:0&quot;5|SCR:5&amp;6\">&lt;b&gt;&quot;x&quot;&lt;/b&gt;</a>",
      L"<img src=\"a&amp;b&quot;.gif\"></img>",
      L"colspan=\"3\">A&amp;B</td>",
  };
  for (const wchar_t* text : written) EXPECT_NE(page.find(text), std::wstring::npos) << plat::ToUtf8(text);
  // Looks for the unescaped forms anywhere in the page, so a second, raw copy beside an escaped
  // one is caught too. "5&6" cannot match "5&amp;6".
  for (const wchar_t* raw : {L"Tom & ", L"<2>", L"<b>\"x", L"5&6", L"a&b"})
    EXPECT_EQ(page.find(raw), std::wstring::npos) << plat::ToUtf8(raw);
  // The cells keep the plain text.
  EXPECT_EQ(titles.Cells()[0].m_strText, L"Tom & Jerry <2>");
}

TEST(LessonTablePage, HeadingsAndTitlesAreMeasuredOtherCellsNot) {
  // Nothing below names this object. It is there for its lifetime, so that the cells are built
  // while a text manager exists.
  TTextManager text;
  TableRow row;
  for (int kind = 0; kind <= 9; ++kind) {
    SCOPED_TRACE(kind);
    const TableCell cell(kind, 1, L"Measured text");
    // Kinds 5 to 8 get a size from their text when constructed. Kind 9 does not, although it too
    // serves as a title.
    const bool measured = kind >= 5 && kind <= 8;
    EXPECT_EQ(cell.m_iWidth > 0, measured);
    EXPECT_EQ(cell.m_iHeight > 0, measured);
    row.AddCell(cell);
  }
  const TableCell heading(5, 1, L"Measured text");
  // Widths add up and heights do not: the four measured cells give four times the width, but the
  // row is only as high as its highest cell.
  EXPECT_EQ(row.m_iWidth, 4 * heading.m_iWidth);
  EXPECT_EQ(row.m_iHeight, heading.m_iHeight);
  // The default cell is an empty one.
  EXPECT_EQ(TableCell().m_iKind, TableCell::kEmpty);
}

// Binary mode keeps CR LF as two bytes, so line ends can be checked. A file that cannot be opened
// reads as an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LessonPageFile, WindowsLatinBytesCrLfAndReferences) {
  // Expected bytes as Python's cp1252 codec gives them; what it lacks as decimal references.
  const struct {
    std::wstring page;
    std::string bytes;
  } cases[] = {
      {L"<p>\n</p>\n", "<p>\r\n</p>\r\n"},
      {L"Caf\u00e9 \u0153uvre \u20ac", "Caf\xe9 \x9cuvre \x80"},
      {L"a \u2192 b", "a &#8594; b"},
      {L"\U0001F600", "&#128512;"},
      {L"\u0081\u00a0\u00ff\u0100", "&#129;\xa0\xff&#256;"},
  };
  // A character with a Windows Latin byte becomes that byte, as the euro sign becomes 0x80. Others
  // become their decimal number: U+2192 is 8594, and U+0081 has no character in that code page, so
  // it is written as 129.
  for (const auto& c : cases) EXPECT_EQ(LessonPageBytes(c.page), c.bytes) << c.bytes;
  // Many long forms in a row, then plain text: ten bytes for each of the first.
  std::wstring arrows(3000, L'\u2192');
  // Each arrow grows from one character to seven bytes, 21000 for the 3000. An output sized by the
  // length of the input would be too short, and the plain text after them shows that the writer
  // goes on correctly.
  std::string references;
  for (int i = 0; i < 3000; ++i) references += "&#8594;";
  EXPECT_EQ(LessonPageBytes(arrows + L"\n\n" + std::wstring(100, L'x')),
            references + "\r\n\r\n" + std::string(100, 'x'));

  testing_support::TempHome home;
  const std::string path = home / "objectives.html";
  // The writer takes a path in Windows form, while the test reads the file back by its own path.
  ASSERT_TRUE(WriteLessonPageFile(plat::ToWindowsPath(path), L"<html>\n\u00e9\u2192</html>"));
  EXPECT_EQ(FileBytes(path), "<html>\r\n\xe9&#8594;</html>");
  // Written anew.
  ASSERT_TRUE(WriteLessonPageFile(plat::ToWindowsPath(path), L"x"));
  // The second page is shorter than the first, so leftovers of the old text would show.
  EXPECT_EQ(FileBytes(path), "x");
  // A folder that is not there: nothing written.
  const std::string missing = home / "none/complete.html";
  EXPECT_FALSE(WriteLessonPageFile(plat::ToWindowsPath(missing), L"x"));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(LessonPageFile, TheSpacerImageIsPlacedBesideThePageWhenMissing) {
  testing_support::TempHome home;
  TestApp app;
  // Makes the scratch "program" folder the program's own, which is where the spacer image is
  // copied from.
  app.SetAppPath(plat::ToWindowsPath(home / "program"));
  home.Write("program/Data/HTML/transparent.gif", "GIF89a one");
  // Has to be made first, since the writer fails for a folder that is not there.
  std::filesystem::create_directories(home / "user");
  const std::string page = home / "user/complete.html";
  ASSERT_TRUE(WriteLessonPageFile(plat::ToWindowsPath(page), L"<img src=\"transparent.gif\">"));
  EXPECT_EQ(FileBytes(home / "user/transparent.gif"), "GIF89a one");
  // One already there stays.
  home.Write("program/Data/HTML/transparent.gif", "GIF89a two");
  // Another page in the same folder, written after the source image has changed. The copy beside
  // the pages still holds "one", so an image already present is not replaced.
  ASSERT_TRUE(WriteLessonPageFile(plat::ToWindowsPath(home / "user/objectives.html"), L"x"));
  EXPECT_EQ(FileBytes(home / "user/transparent.gif"), "GIF89a one");
}

}  // namespace
