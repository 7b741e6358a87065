// Window and menu handles as the scripts write them: signed decimal numbers. A text
// that is not a number reads as 0.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/WinUser.h"

std::string HandleText(HWND hwnd);
HWND HandleFromText(std::string_view text);
