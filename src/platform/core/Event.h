// An event: signalled or not; auto-reset (a successful wait resets it, one waiter is
// released per SetEvent) or manual-reset (stays signalled until ResetEvent).
// Any thread may set, reset or wait.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/core/SyncObject.h"

namespace plat {

class CEvent : public CSyncObject {
 public:
  explicit CEvent(BOOL initiallySignalled = FALSE, BOOL manualReset = FALSE);

  BOOL SetEvent();
  BOOL ResetEvent();
  // Waits until signalled or the time-out has passed.
  BOOL Lock(DWORD timeout = INFINITE) override;
  // Nothing to release for an event.
  BOOL Unlock() override { return TRUE; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cvSignal;
  bool m_bSignalled;
  const bool m_bManualReset;
};

}  // namespace plat
