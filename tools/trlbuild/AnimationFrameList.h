// Picture resources of several frames for trlbuild. The source is a frame list: a text whose
// first line is "frames", then one line per frame naming a BMP file beside the list, and
// optionally "key <column> <row>" (header words 6 and 7: the pixel that gives the transparent
// colour). The frames become the members "<word>0000.bmp", "<word>0001.bmp", ... of the resource.
#pragma once

#include <string>

#include "LibrarySource.h"

class TLibrary;

bool IsFrameList(const std::string& bytes);
// Writes the record and the frames (the folders exist); false with an error text.
bool WriteFrameListEntry(TLibrary& library, const LibraryEntry& entry, int type, const std::string& list,
                         std::string& error);
