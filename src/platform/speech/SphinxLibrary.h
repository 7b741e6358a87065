// PocketSphinx is loaded at its first call (SphinxLibrary.cpp), on whichever thread makes it.
#pragma once

#include <string>

namespace plat {

// Loads the recogniser library if that has not been tried yet; false, with the reason, when it
// cannot be loaded or lacks a function the seam calls.
bool SphinxLibraryLoaded(std::string* reason);

}  // namespace plat
