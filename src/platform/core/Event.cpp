#include "platform/core/Event.h"

#include <chrono>

namespace plat {

CEvent::CEvent(BOOL initiallySignalled, BOOL manualReset)
    : m_bSignalled(initiallySignalled != FALSE), m_bManualReset(manualReset != FALSE) {}

// Notifies while holding the lock: a waiter may destroy the event as soon as it returns.
BOOL CEvent::SetEvent() {
  std::lock_guard lock(m_mutex);
  m_bSignalled = true;
  if (m_bManualReset) {
    m_cvSignal.notify_all();
  } else {
    m_cvSignal.notify_one();
  }
  return TRUE;
}

BOOL CEvent::ResetEvent() {
  std::lock_guard lock(m_mutex);
  m_bSignalled = false;
  return TRUE;
}

BOOL CEvent::Lock(DWORD timeout) {
  std::unique_lock lock(m_mutex);
  const auto ready = [this] { return m_bSignalled; };
  if (timeout == INFINITE) {
    m_cvSignal.wait(lock, ready);
  } else if (!m_cvSignal.wait_for(lock, std::chrono::milliseconds(timeout), ready)) {
    return FALSE;
  }
  if (!m_bManualReset) m_bSignalled = false;
  return TRUE;
}

}  // namespace plat
