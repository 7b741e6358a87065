/*
 * Keeps the process's one current audio backend behind a mutex and hands it out as a shared
 * pointer, so a caller's backend outlives its replacement.
 */
#include "platform/sound/AudioBackend.h"

#include "platform/sound/SdlAudioBackend.h"

#include <mutex>

namespace plat {

namespace {

std::mutex& BackendMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<AudioBackend>& Backend() {
  static std::shared_ptr<AudioBackend> backend;
  return backend;
}

}  // namespace

std::shared_ptr<AudioBackend> CurrentAudioBackend() {
  std::lock_guard lock(BackendMutex());
  // Also recreates the SDL backend after SetAudioBackend was given null.
  if (!Backend()) Backend() = std::make_shared<SdlAudioBackend>();
  return Backend();
}

void SetAudioBackend(std::shared_ptr<AudioBackend> backend) {
  std::lock_guard lock(BackendMutex());
  Backend() = std::move(backend);
}

}  // namespace plat
