// Drawing helpers that the animated controls use with animation resources.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/draw/CGdiObject.h"

// Attaches to the palette a new 256-entry palette (version 0x300) of the system palette.
void CopySystemPalette(plat::CPalette* palette);
// (max left, max top, min right, min bottom).
RECT IntersectRectangles(const RECT& a, const RECT& b);
