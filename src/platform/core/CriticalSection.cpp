/*
 * Forwards to the recursive mutex and turns its answers into BOOL.
 */
#include "platform/core/CriticalSection.h"

namespace plat {

BOOL CCriticalSection::Lock(DWORD timeout) { return m_mutex.Lock(timeout) ? TRUE : FALSE; }

BOOL CCriticalSection::Unlock() { return m_mutex.Unlock() ? TRUE : FALSE; }

}  // namespace plat
