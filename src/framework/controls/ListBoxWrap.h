// The line wrapping of owner-drawn list rows: words wider than a line are cut with "-\n " (or
// "\n " where the cut falls on a space), a word that does not fit on the line starts the next
// one, which begins with a space. Widths come from the given measure so that measuring and
// drawing wrap alike.
#pragma once

#include <functional>
#include <string>

struct ListBoxWrapped {
  std::wstring text;  // the text with its line breaks
  int lines = 1;
};

// measure: width of a text in the row's style; charExtra: the style's character extra, added
// after every character when single characters are summed; forDrawing: the variant that ends a
// cut next to a space at that space.
ListBoxWrapped WrapListText(const std::wstring& text, int firstWidth, int laterWidth,
                            const std::function<int(const std::wstring&)>& measure, int charExtra, bool forDrawing);
