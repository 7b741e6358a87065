// The palette to select when drawing into a device context: the palette of the main frame's
// current canvas.
#pragma once

#include "platform/draw/CGdiObject.h"

// Null when the thread has no main frame or the frame shows no canvas.
plat::CPalette* GetFramePalette();
