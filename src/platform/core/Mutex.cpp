#include "platform/core/Mutex.h"

#include <chrono>
#include <map>
#include <string>

namespace plat {
namespace {

// Named mutexes live as long as one object holds them.
std::shared_ptr<std::recursive_timed_mutex> NamedMutex(std::wstring_view name) {
  static std::mutex guard;
  static std::map<std::wstring, std::weak_ptr<std::recursive_timed_mutex>, std::less<>> named;
  std::lock_guard lock(guard);
  auto& slot = named[std::wstring(name)];
  auto mutex = slot.lock();
  if (!mutex) {
    mutex = std::make_shared<std::recursive_timed_mutex>();
    slot = mutex;
  }
  return mutex;
}

}  // namespace

CMutex::CMutex(BOOL initiallyOwned, std::wstring_view name)
    : m_pMutex(name.empty() ? std::make_shared<std::recursive_timed_mutex>() : NamedMutex(name)) {
  // An existing named mutex is not taken over, as on the platform.
  if (initiallyOwned) {
    if (name.empty()) {
      m_pMutex->lock();
    } else {
      (void)m_pMutex->try_lock();
    }
  }
}

BOOL CMutex::Lock(DWORD timeout) {
  if (timeout == INFINITE) {
    m_pMutex->lock();
    return TRUE;
  }
  return m_pMutex->try_lock_for(std::chrono::milliseconds(timeout)) ? TRUE : FALSE;
}

BOOL CMutex::Unlock() {
  m_pMutex->unlock();
  return TRUE;
}

}  // namespace plat
