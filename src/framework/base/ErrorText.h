// The text of a system error code for traces and messages.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

// "Last Error: <the system's text for code>\n". Codes are the system's (errno) values.
std::wstring FormatLastError(DWORD code);
