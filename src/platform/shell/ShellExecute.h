// The shell's "open this" service: documents, folders and addresses go to the desktop's
// opener (xdg-open), started directly with the target as its one argument, never through
// a command interpreter.
//
// A target with a scheme ("http:", "https:", "file:", "mailto:", ...) is handed over as it
// is; any other target is a Windows-style path. A path naming nothing answers "file not
// found" and starts nothing; a regular file this user may run is started itself (its
// parameters split by the platform's command-line rules, in the folder when one is given)
// and not waited for; any other file goes to the opener in its host form. The opener
// is waited for at most two seconds: one still running counts as success and is reaped
// by a later call.
#pragma once

#include <string_view>

#include "platform/core/WinTypes.h"

namespace plat {

// Results below 33 are failures, as the shell's were.
constexpr INT_PTR kShellExecuteOk = 42;
constexpr INT_PTR kShellErrorFileNotFound = 2;
constexpr INT_PTR kShellErrorNoAssociation = 31;

// Whether a Windows path names a regular file this user may run.
bool IsExecutableFile(std::wstring_view path);

// Verbs other than empty and "open" are opened the same way (the desktop knows one action
// per file type). For the opener, parameters and folder are traced and not passed: it takes
// none. The show state is the desktop's business.
INT_PTR ShellExecute(HWND owner, std::wstring_view verb, std::wstring_view file, std::wstring_view parameters,
                     std::wstring_view folder, int show);

}  // namespace plat
