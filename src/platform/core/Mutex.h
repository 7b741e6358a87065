// A recursive mutex: the thread that holds it may lock it again and must unlock it as
// often. Mutexes created with the same name in this process are one mutex.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/core/SyncObject.h"

namespace plat {

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwned = FALSE, std::wstring_view name = {});

  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;

 private:
  std::shared_ptr<std::recursive_timed_mutex> m_pMutex;
};

}  // namespace plat
