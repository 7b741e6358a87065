/*
 * Shares one static holder between Hold, Current and Release.
 */
#include "Tools/launcher/MutexHolder.h"

namespace {

std::unique_ptr<CMutexHolder>& Held() {
  static std::unique_ptr<CMutexHolder> holder;
  return holder;
}

}  // namespace

const CMutexHolder& CMutexHolder::Hold(std::string_view name) {
  // The old holder is destroyed first, so the same name never meets the launcher's own handle.
  Held().reset();
  Held() = std::make_unique<CMutexHolder>(name);
  return *Held();
}

const CMutexHolder* CMutexHolder::Current() { return Held().get(); }

void CMutexHolder::Release() { Held().reset(); }
