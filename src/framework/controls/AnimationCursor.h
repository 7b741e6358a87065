// The cursor resources of the framework's controls, by resource id (163 the arrow, 165 the
// pointing hand), loaded from the program's resources.
#pragma once

#include "platform/window/WinUser.h"

HCURSOR LoadControlCursor(WORD resourceId);
