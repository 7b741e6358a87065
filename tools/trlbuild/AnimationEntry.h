// Picture resources for trlbuild: kinds Animation and BackDrop made from one BMP file (a single
// frame). The record is written by the animation resource itself; the frame becomes the member
// "<kind folder>\<word>\<word>0000.bmp", where the animation resource looks for its BMP frames.
#pragma once

#include <string>

#include "LibrarySource.h"

class TLibrary;

// The picture kinds' resource types (0 for any other kind).
int PictureKindType(const std::string& kind);
// Writes the record and the frame (the folders exist); false with an error text.
bool WritePictureEntry(TLibrary& library, const LibraryEntry& entry, int type, const std::string& bmp,
                       std::string& error);
