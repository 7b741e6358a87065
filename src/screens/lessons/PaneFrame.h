// The pane border's frame as screens and the lesson plan's dialogs draw it: `width` one-pixel
// rings in a colour, the first on the rectangle, each next one grown by a pixel.
#pragma once

#include "platform/draw/CDC.h"

void DrawPaneFrame(plat::CDC* dc, const RECT& rc, int width, COLORREF color);
