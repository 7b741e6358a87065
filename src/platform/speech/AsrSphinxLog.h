// PocketSphinx's log goes to the trace; the last error line of the calling thread is kept as the
// text of the error that followed it.
#pragma once

#include <string>

namespace plat {

// Installs the log callback (once per process).
void AsrInstallSphinxLog();
// The last error line logged on this thread, and clears it.
std::string AsrTakeSphinxError();

}  // namespace plat
