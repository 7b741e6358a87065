// Context-help ids of windows: a number each window may carry for the help system.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// 0 removes the id; answers whether the window exists.
BOOL SetWindowContextHelpId(HWND hwnd, DWORD id);
// The id, 0 for a window without one or a window that no longer exists.
DWORD GetWindowContextHelpId(HWND hwnd);

}  // namespace plat
