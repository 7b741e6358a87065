// The shape string of a shaped button: a string resource with fixed character positions and
// three-digit fields holding two layouts, each a rectangle and an optional polygon or ellipse.
// Only the second layout is used. Fields that lie past the end of the text read as absent.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

struct ButtonShape {
  RECT rect{};                // the second rectangle
  std::vector<POINT> points;  // the second outline, closed (its first point repeated); empty without one
  RECT ellipse{};             // the second ellipse
  bool hasEllipse = false;
};

ButtonShape ParseButtonShape(const std::wstring& text);
