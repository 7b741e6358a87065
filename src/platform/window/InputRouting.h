// Turns raw queued input into the message a window receives. Internal to the window seam.
#pragma once

#include <optional>

#include "platform/window/WinUser.h"

namespace plat {

// The message for a raw input message (screen coordinates), or none when it reaches no window.
// With `remove` the side effects happen: cursor position, WM_SETCURSOR, activation on a click,
// key states and double-click detection.
std::optional<MSG> ResolveInput(const MSG& raw, bool remove);
// Starts moving a window with the pointer (a press on its caption): the window takes the capture
// and follows every move until the left button is released.
void BeginCaptionDrag(HWND hwnd, POINT screenPt);
// Forgets the mouse and key state (tests start clean).
void ResetInputState();

}  // namespace plat
