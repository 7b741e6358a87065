// Draws a decoded picture upright into any device context, stretched to a rectangle: opaque
// pictures through the stretch blit (halftone when shrinking), pictures with a transparent
// colour or an alpha channel blended over what is already there (nearest pixel), so their
// transparent parts stay undrawn.
#pragma once

#include "platform/draw/Picture.h"

namespace plat {

bool HasTransparency(const Picture& picture);
void DrawPicture(HDC hdc, const Picture& picture, int x, int y, int width, int height);

}  // namespace plat
