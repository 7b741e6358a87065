/*
 * Turns the fixed-position text into the rectangle and outline of the second layout. Missing
 * rectangle fields become 0, while a missing polygon field ends the outline. "Polygon" is looked
 * for first and wins over "Elliptic".
 */
#include "framework/controls/ButtonShapeString.h"

#include "platform/core/NumberParse.h"

namespace {

// The three-digit field at pos; -1 when the text ends before it.
int Field(const std::wstring& text, std::size_t pos) {
  if (pos + 3 > text.size()) return -1;
  return plat::WToI(std::wstring_view(text).substr(pos, 3));
}

int FieldOrZero(const std::wstring& text, std::size_t pos) {
  const int v = Field(text, pos);
  return v < 0 ? 0 : v;
}

}  // namespace

ButtonShape ParseButtonShape(const std::wstring& text) {
  ButtonShape shape;
  shape.rect = RECT{FieldOrZero(text, 16), FieldOrZero(text, 20), FieldOrZero(text, 24), FieldOrZero(text, 28)};
  if (text.find(L"Polygon") != std::wstring::npos) {
    const int first = Field(text, 40);
    const int count = Field(text, 44);
    if (first < 0 || count <= 0) return shape;
    for (int k = first; k < first + count; ++k) {
      // A point takes eight characters, x first and y four further on. With first 4 and count 3
      // the points start at 80, 88 and 96.
      const std::size_t pos = 48 + 8 * static_cast<std::size_t>(k);
      const int x = Field(text, pos);
      const int y = Field(text, pos + 4);
      if (x < 0 || y < 0) break;  // a short string gives the points it holds
      shape.points.push_back(POINT{x, y});
    }
    // Repeating the first point closes the outline; an empty list has none to repeat.
    if (!shape.points.empty()) shape.points.push_back(shape.points.front());
  } else if (text.find(L"Elliptic") != std::wstring::npos) {
    shape.ellipse = RECT{FieldOrZero(text, 57), FieldOrZero(text, 61), FieldOrZero(text, 65), FieldOrZero(text, 69)};
    shape.hasEllipse = true;
  }
  return shape;
}
