// The messages of a window's icons, with the platform's values: the big and the small icon a
// window keeps (WM_SETICON, WM_GETICON), the drag icon asked of a minimised window and the
// background erase of its icon.
#pragma once

#include "platform/window/WinUser.h"

inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;

// Which of a window's two icons.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
