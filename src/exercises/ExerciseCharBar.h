// How an exercise screen shows the main frame's character bar for its dialog: the point the
// dialog asks for (screen coordinates) becomes the frame's client coordinates.
#pragma once

#include "platform/core/WinTypes.h"

class CMainFrame;

// The bar's top left corner in frame client coordinates, (0, 0) when the frame has no bar.
POINT ShowExerciseCharBar(CMainFrame& frame, BOOL show, POINT screenPoint);
