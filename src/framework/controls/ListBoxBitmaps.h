// The small bitmaps that owner-drawn lists show as row icons, by resource name. The program's
// resource source registers them at start-up (tests register their own); a name that was never
// registered loads as no bitmap, which the lists treat as an icon 0 pixels wide.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

// The bitmap stays the caller's; registering a name again replaces it, null removes it.
void RegisterListBitmap(const std::wstring& name, HBITMAP bitmap);
HBITMAP FindListBitmap(const std::wstring& name);
