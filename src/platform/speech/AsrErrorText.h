// The texts of the recogniser library's error codes.
#pragma once

#include <string>

#include "platform/window/WinUser.h"

namespace plat {

std::string AsrErrorText(DWORD code);

}  // namespace plat
