// Holds a lockable object for a scope: locks on request (or at construction), unlocks
// when it goes out of scope.
#pragma once

#include "platform/core/SyncObject.h"

namespace plat {

class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_pObject(object) {
    if (initialLock) Lock();
  }
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE) {
    if (m_pObject == nullptr || m_bLocked) return m_bLocked;
    m_bLocked = m_pObject->Lock(timeout);
    return m_bLocked;
  }
  BOOL Unlock() {
    if (m_pObject != nullptr && m_bLocked) m_bLocked = !m_pObject->Unlock();
    return !m_bLocked;
  }
  BOOL IsLocked() const { return m_bLocked; }

 private:
  CSyncObject* m_pObject;
  BOOL m_bLocked = FALSE;
};

}  // namespace plat
