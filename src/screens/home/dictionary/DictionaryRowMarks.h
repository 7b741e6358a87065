// The style marks of a dictionary row: '#' and three letters, the first 'B' for bold, the second
// 'I' for italic, the third 'U' for underline (any other letter turns that style off). A mark
// applies to the text after it, up to the next mark; the text before the first mark keeps the
// row's own font. A '#' without three letters after it is no mark: it and the rest are plain text.
#pragma once

#include <string>
#include <vector>

struct TDictionaryRun {
  std::wstring m_strText;
  bool m_bMarked = false;  // false before the first mark: the row's own font
  bool m_bBold = false;
  bool m_bItalic = false;
  bool m_bUnderline = false;
};

// The row's runs in order; a run may be empty (two marks in a row).
std::vector<TDictionaryRun> SplitDictionaryRow(const std::wstring& row);
// The row's text without its marks.
std::wstring DictionaryRowText(const std::wstring& row);
