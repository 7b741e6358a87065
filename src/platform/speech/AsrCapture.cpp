/*
 * Keeps one process-wide factory under a mutex; a request copies it and calls the copy after
 * unlocking, so a slow factory does not block an installation.
 */
#include "platform/speech/AsrCapture.h"

#include <mutex>

namespace plat {

namespace {

std::mutex g_mutex;
AsrCaptureFactory g_factory;

}  // namespace

void AsrSetCaptureFactory(AsrCaptureFactory factory) {
  const std::lock_guard lock(g_mutex);
  g_factory = std::move(factory);
}

std::unique_ptr<AsrCaptureSource> AsrMakeCaptureSource() {
  AsrCaptureFactory factory;
  {
    const std::lock_guard lock(g_mutex);
    factory = g_factory;
  }
  return factory ? factory() : nullptr;
}

}  // namespace plat
