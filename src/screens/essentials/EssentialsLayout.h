// What the essentials screens do alike: the activity-options menu placed 10 pixels under the
// screen's picture, at the side panel's left; and their texts shown once the activated screen
// has painted its panes (a label copies the screen's picture behind it when its text is set).
#pragma once

#include "screens/lessons/CanvasBase.h"

inline constexpr UINT WM_SHOW_ESSENTIALS_TEXTS = WM_APP + 62;

// `picture` is the picture's rectangle for the current client size.
void PlaceActivityMenu(CCanvasBase& screen, const RECT& picture);
