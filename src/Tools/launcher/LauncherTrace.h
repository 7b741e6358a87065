// The launcher's diagnostic lines: "kob32: <text>" on the trace sink, for what a command
// did or left undone on this platform (it has no other way to tell).
#pragma once

#include <string_view>

void LauncherTrace(std::string_view text);
