// The temporary copies a save writes beside its file ("<name>.~XXXXXX", mkstemp's six
// letters and digits). A save holds an exclusive lock on its copy until the copy has
// replaced the file, so a copy nobody holds, older than the save that looks, was left by a
// save that was cut short.
#pragma once

#include <ctime>
#include <string>

namespace plat {

// The pattern given to mkstemp for a save of `path`.
std::string TemporaryCopyPattern(const std::string& path);
// The moment a save begins, on the coarse clock that file times come from, so a file
// written after it never has an earlier time.
timespec SaveStartTime();
// Removes the copies of `path` that are stale: regular files of this user named by the
// exact pattern, last written before `saveStart` and locked by no one. The number removed.
int RemoveStaleCopies(const std::string& path, const timespec& saveStart);

}  // namespace plat
