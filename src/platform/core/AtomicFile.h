// Replacing a file so that a reader (or a crash) sees the old or the new content, never
// a mixture: the bytes go to a temporary file in the same folder, are flushed to disk,
// and the temporary file is renamed over the target.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// False (the target untouched, no temporary file left) when any step fails. The new file
// gets 0644 less the process's umask, or exactly the given permission bits.
bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes, unsigned permissions = 0);

}  // namespace plat
