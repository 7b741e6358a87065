// Drawing helpers the screens and controls share: a screen font by point size,
// a transparency mask for a bitmap, and tiling a picture over a surface.
#pragma once

#include <string>

#include "platform/draw/CDC.h"

class TBackDrop;

// A font of `pointSize` points on the screen (96 dpi), face cut to 31 characters.
void CreateScreenFont(plat::CFont* font, int pointSize, const std::wstring& face, int weight, BOOL italic);
// Makes `mask` a monochrome bitmap of the bitmap's size: white where the bitmap has
// `color` (colour 0: the colour of the pixel at x, y), black elsewhere; then those
// pixels of the bitmap become black.
void CreateMaskBitmap(plat::CBitmap* bitmap, plat::CBitmap* mask, COLORREF color, int x, int y);
// Covers `area` of the destination with copies of the source's `tile` rectangle.
void TileBlit(TBackDrop* dest, const RECT& area, TBackDrop* source, const RECT& tile);
// Tiles the source, from its row `firstRow` up, over the whole destination.
void TileBackDrop(TBackDrop* dest, TBackDrop* source, int firstRow);
