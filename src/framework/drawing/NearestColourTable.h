// The table that turns a 5-5-5 colour (red in bits 10-14, green in 5-9, blue in 0-4) into the
// index of the nearest of 256 palette colours: Euclidean distance between the colours shifted to
// five bits, the lowest index among equals.
#pragma once

#include <array>

#include "platform/draw/GdiTypes.h"

// Fills the 32,768 entries of table from the palette's COLORREF values (the top byte is ignored).
void BuildNearestColourTable(const std::array<DWORD, 256>& palette, std::array<BYTE, 32768>& table);
