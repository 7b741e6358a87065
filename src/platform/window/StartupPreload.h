// What every start-up of the course program needs before its first paint and costs time to
// set up, done on a thread of its own while the UI thread reads the course: the font
// configuration (fontconfig's files, for the text styles' fonts). A thread that needs it
// meanwhile waits for it; nothing is done twice.
#pragma once

#include <thread>

namespace plat {

class StartupPreload {
 public:
  StartupPreload();
  // Waits for the thread.
  ~StartupPreload();
  StartupPreload(const StartupPreload&) = delete;
  StartupPreload& operator=(const StartupPreload&) = delete;

 private:
  std::thread m_fonts;
};

}  // namespace plat
