// The shared layout of the screens, designed for a fixed 800 x 600 area: the base constants and
// the shared rectangles and point the screens copy out.
#pragma once

#include "platform/core/WinTypes.h"

namespace layout {
inline constexpr int kDesignWidth = 800;
inline constexpr int kDesignHeight = 600;
inline constexpr int kContentTop = 42;
inline constexpr int kTitleBottom = 34;
inline constexpr int kLeftMargin = 5;
inline constexpr int kCommonHeight = 22;
inline constexpr RECT kSidePaneLeft{5, 42, 580, 543};
inline constexpr RECT kFullPane{5, 42, 790, 500};
inline constexpr RECT kFullPaneNarrow{5, 42, 785, 500};
}  // namespace layout

// Each fills the whole rectangle or pair and returns 1.
int GetLayoutRect1(RECT* rc);  // the whole design area
int GetLayoutRect2(RECT* rc);  // the exercise dialogs
int GetLayoutRect3(RECT* rc);  // a screen's section icon
int GetLayoutRect4(RECT* rc);  // a screen's title
int GetLayoutRect5(RECT* rc);  // the lesson plan and the media centre
int GetLayoutRect6(RECT* rc);  // a screen's side panel
int GetLayoutPoint(int* pair);  // the menu screens' first icon
// NUMBER_OF_ICONS_PER_ROW, or 3 when it is 0 or missing.
int GetIconsPerRow();
