// The system menu of a top-level window: a popup menu made on first request, to which a program
// appends its own items; their ids come back as WM_SYSCOMMAND. The menu goes when its window
// is gone (found by the next request) or when it is reverted.
#pragma once

#include "platform/controls/PopupMenuApi.h"

namespace plat {

// The window's system menu, made on first use; with `revert` the program's items are dropped
// and null is returned. Null for a window that does not exist.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

}  // namespace plat
