// What every start-up of the course program needs before its first paint and costs time to
// load, loaded on threads of their own while the UI thread reads the course: the font
// configuration (the text styles' fonts) and SDL2 (the sound device, and the window on the
// SDL back end). A thread that needs either meanwhile waits for it; nothing is done twice.
#pragma once

#include <thread>

namespace plat {

class StartupPreload {
 public:
  StartupPreload();
  // Waits for both threads.
  ~StartupPreload();
  StartupPreload(const StartupPreload&) = delete;
  StartupPreload& operator=(const StartupPreload&) = delete;

 private:
  std::thread m_fonts;
  std::thread m_sdl;
};

}  // namespace plat
