// The shell's copy and delete operations, silent and without questions.
//
// Sources are single names or patterns of "*" and "?" in their last part (Windows-style
// paths, mapped as PathMap.h describes). Folders are copied and deleted with everything
// in them; nothing goes to a recycle bin. Existing files are replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

// Copies the source to the destination. A destination that is an existing folder, or
// any destination of a pattern, receives the items under their own names (missing
// folders are created); otherwise a single item is copied to the destination's name.
// FALSE when nothing matches or an item could not be copied.
BOOL ShellCopy(std::wstring_view from, std::wstring_view to);

// Deletes every named item (files, and folders with their contents). FALSE when a name
// matches nothing or an item could not be deleted; the others are still deleted.
BOOL ShellDelete(const std::vector<std::wstring>& paths);

}  // namespace plat
