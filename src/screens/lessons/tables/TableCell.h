// One cell of a lesson page's table: what it is (its kind), the text style it is measured in,
// its text (for an image cell the image source), its measured size and its link value.
// Headings and line titles are measured as one line when made or set; other kinds keep 0 x 0.
#pragma once

#include <cstdint>
#include <string>

class TableCell {
 public:
  enum Kind : int {
    kText = 0,            // a data cell with its text (so is any kind not listed)
    kBoldLower = 1,       // a data cell, the text in bold in the "lower" classes
    kImage = 2,           // a data cell showing the image the text names
    kGrey = 3,            // an empty grey data cell
    kEmpty = 4,           // an empty data cell (a non-breaking space)
    kColumnHeading = 5,   // a column heading, measured centred
    kTitle = 6,           // a line title, plain
    kBoldTitle = 7,       // a line title in bold
    kHeadingLine = 8,     // a full-width heading line without data cells
    kHeadingTitle = 9,    // a bold heading over all but the first column, then the line's cells
  };

  TableCell() = default;
  TableCell(int kind, std::uint16_t textStyle, std::wstring text, std::wstring link = {});

  // Sets every field as the constructor does, measuring again.
  void Set(int kind, std::uint16_t textStyle, std::wstring text, std::wstring link = {});

  int m_iKind = kEmpty;
  std::uint16_t m_nTextStyle = 0;
  std::wstring m_strText;
  int m_iWidth = 0;
  int m_iHeight = 0;
  std::wstring m_strLink;

 private:
  // Measures the text in its style through the current text manager (0 x 0 without one).
  void Measure();
};
