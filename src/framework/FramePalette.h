// The palette to select when drawing into a device context: the main frame's.
// The main frame sets it when it creates or changes its palette.
#pragma once

#include "platform/draw/CGdiObject.h"

plat::CPalette* GetFramePalette();
void SetFramePalette(plat::CPalette* palette);
