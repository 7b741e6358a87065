/*
 * Takes its settings from the environment on construction and may start one timer thread, which
 * either posts the quit or is woken early and joined before the object goes away.
 */
#include "platform/window/RunSettings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/window/Desktop.h"
#include "platform/window/MessageApi.h"

namespace plat {

RunSettings::RunSettings() {
  if (const char* shot = std::getenv("ORV_SCREENSHOT")) m_strScreenshot = shot;
  const char* after = std::getenv("ORV_QUIT_AFTER_MS");
  if (!after || !*after) return;
  char* end = nullptr;
  const long ms = std::strtol(after, &end, 10);
  if (*end != '\0' || ms < 0) {
    std::fprintf(stderr, "ORV_QUIT_AFTER_MS is not a number of milliseconds: %s\n", after);
    return;
  }
  m_quitTimer = std::thread([this, ms] {
    std::unique_lock lock(m_mutex);
    // With the predicate, a spurious wake-up goes on waiting; false means the time ran out without
    // a stop.
    if (!m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStopping; })) PostQuitMessage(0);
  });
}

RunSettings::~RunSettings() { StopQuitTimer(); }

void RunSettings::StopQuitTimer() {
  {
    std::lock_guard lock(m_mutex);
    m_bStopping = true;
  }
  m_cv.notify_all();
  // Both Finish and the destructor come here; after the first join joinable() is false.
  if (m_quitTimer.joinable()) m_quitTimer.join();
}

void RunSettings::Finish() {
  StopQuitTimer();
  if (!m_strScreenshot.empty() && !Desktop::Get().SavePng(m_strScreenshot)) {
    std::fprintf(stderr, "The desktop could not be saved to %s\n", m_strScreenshot.c_str());
  }
}

}  // namespace plat
