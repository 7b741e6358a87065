// A dialog program's own icon: given to its window as the big and the small icon (the host
// window shows it, minimised too), and painted centred on the icon background while the
// window is minimised.
#pragma once

#include "platform/window/IconMessages.h"

namespace plat {

// WM_SETICON with the icon as the window's big and small icon.
void SetWindowIcons(HWND hwnd, HICON icon);
// The paint of a minimised window: the icon background (WM_ICONERASEBKGND to the window),
// then the icon centred in the client area.
void PaintMinimizedIcon(HWND hwnd, HICON icon);

}  // namespace plat
