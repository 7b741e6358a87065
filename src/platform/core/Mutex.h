// A recursive mutex: the thread that holds it may lock it again and must unlock it as
// often; Unlock by another thread fails. Mutexes created with the same name in this process are one mutex.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/RecursiveTimedMutex.h"
#include "platform/core/SyncObject.h"

namespace plat {

class CMutex : public CSyncObject {
 public:
  explicit CMutex(BOOL initiallyOwned = FALSE, std::wstring_view name = {});

  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;

 private:
  std::shared_ptr<RecursiveTimedMutex> m_pMutex;
};

}  // namespace plat
