#include "platform/core/Mutex.h"

#include <map>
#include <mutex>
#include <string>

namespace plat {
namespace {

// Named mutexes live as long as one object holds them.
std::shared_ptr<RecursiveTimedMutex> NamedMutex(std::wstring_view name) {
  static std::mutex guard;
  static std::map<std::wstring, std::weak_ptr<RecursiveTimedMutex>, std::less<>> named;
  std::lock_guard lock(guard);
  auto& slot = named[std::wstring(name)];
  auto mutex = slot.lock();
  if (!mutex) {
    mutex = std::make_shared<RecursiveTimedMutex>();
    slot = mutex;
  }
  return mutex;
}

}  // namespace

CMutex::CMutex(BOOL initiallyOwned, std::wstring_view name)
    : m_pMutex(name.empty() ? std::make_shared<RecursiveTimedMutex>() : NamedMutex(name)) {
  // An existing named mutex is not taken over, as on the platform.
  if (initiallyOwned) {
    m_pMutex->Lock(name.empty() ? INFINITE : 0);
  }
}

BOOL CMutex::Lock(DWORD timeout) { return m_pMutex->Lock(timeout) ? TRUE : FALSE; }

BOOL CMutex::Unlock() { return m_pMutex->Unlock() ? TRUE : FALSE; }

}  // namespace plat
