// Layout strings: a control's rectangles and colours in a string resource of fixed-width fields.
//
// Every number is three decimal characters at a fixed position; the characters between them
// are separators and are not checked:
//   0, 4, 8, 12    first rectangle (left, top, right, bottom)
//   16, 20, 24, 28 second rectangle
//   32, 36, 40     first colour (red, green, blue)
//   44, 48, 52     second colour
//   57 on          the control's text, up to the first ";;" (strings of 58 characters or more)
// A string shorter than 55 characters is not a layout string. Colours are palette-relative.
#pragma once

#include "framework/windows/TCtrlDescription.h"
#include "platform/core/WinTypes.h"

// Reads the first or (with second) the second rectangle and both colours of string id.
// False with the outputs untouched when the string is missing or too short; with check, also
// false (outputs written) when the rectangle is inverted (right < left or bottom < top).
bool LoadLayoutString(UINT id, RECT& rect, COLORREF& colour1, COLORREF& colour2, bool check, bool second);

// Fills the description from its string: the layout (second rectangle, checked) and/or the
// text, as its kind asks. True when every requested part was found.
bool LoadCtrlString(TCtrlDescription& description);
