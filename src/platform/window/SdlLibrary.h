// SDL2 is loaded at its first call (SdlLibrary.cpp).
#pragma once

namespace plat {

// Loads SDL2 unless that was tried; an SDL call made meanwhile on another thread waits for it.
void LoadSdl();

}  // namespace plat
