// Facts about the screen: size, work area, colour depth, metrics and logical pixels per inch.
#pragma once

#include "platform/window/WinUser.h"

namespace plat {

int GetSystemMetrics(int index);
BOOL SystemParametersInfoW(UINT action, UINT param, void* out, UINT winIni);
// Bits per pixel the display reports (32 unless set), its size, and the pixels per logical inch (96).
int GetScreenBitsPerPixel();
SIZE GetScreenSize();
int GetScreenLogPixels();

// Settings for trial runs and tests. A depth of 8 or 4 makes the display report a palette device;
// a new size resizes the desktop surface. Either change sends WM_DISPLAYCHANGE
// (wParam bits per pixel, lParam MAKELPARAM(width, height)) to every top-level window.
void SetScreenBitsPerPixel(int bitsPerPixel);
void SetScreenSize(int width, int height);

}  // namespace plat
