// Paint bookkeeping behind WM_PAINT. Internal to the window seam.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

// A WM_PAINT for the first visible window (parents before children, front to back) with an
// invalid area; pending non-client paints are sent on the way.
bool NextPaint(MSG& out, HWND filter);
// Dispatches WM_PAINT. A window procedure that leaves its update area untouched (it never called
// BeginPaint) has it validated afterwards, so the queue cannot spin on it.
LRESULT DispatchPaint(HWND hwnd);

}  // namespace plat
