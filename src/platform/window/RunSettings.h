// The settings for running and testing that the display reads from the environment:
// ORV_QUIT_AFTER_MS posts a quit to the UI thread after that many milliseconds, and
// ORV_SCREENSHOT names a PNG the desktop is saved to when the program ends. (ORV_DISPLAY is read
// when the desktop chooses its back end.) One object lives for the program's run.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace plat {

class RunSettings {
 public:
  RunSettings();
  ~RunSettings();
  RunSettings(const RunSettings&) = delete;
  RunSettings& operator=(const RunSettings&) = delete;

  // At the end of the run: stops the quit timer and saves the desktop when asked to.
  void Finish();

 private:
  void StopQuitTimer();

  std::string m_strScreenshot;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_bStopping = false;
  std::thread m_quitTimer;
};

}  // namespace plat
