// The launcher's run around the interpreter: decide the script from the command line,
// take the script appended to the own file or read the script file, then dump it, show
// a box, or run it with the hidden main window in place.
#pragma once

#include <string>
#include <string_view>

// The script appended to the own file; empty when there is none or the file cannot be read.
std::string LoadEmbeddedScript(std::string_view ownPath);

// One run of the launcher; the exit code is always 0.
int RunLauncher(std::string_view commandLine, std::string_view ownPath);
