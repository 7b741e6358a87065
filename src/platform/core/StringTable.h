// The program's string resources, by numeric id.
//
// The table starts empty; the program's resource source registers its strings at start-up,
// and tests register their own. Safe to use from any thread.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace plat {

// The string with that id; false (out unchanged) when there is none.
bool LoadString(UINT id, std::wstring& out);

// Adds or replaces a string.
void RegisterString(UINT id, std::wstring text);
void UnregisterString(UINT id);

}  // namespace plat
