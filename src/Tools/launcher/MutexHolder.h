// Keeps the named mutex of the setmutex command open for the rest of the run, so other
// processes (the course, another launcher) can test for the name. At most one exists:
// holding a new name replaces it, and the end of the run releases it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/NamedMutex.h"

class CMutexHolder {
 public:
  explicit CMutexHolder(std::string_view name) : m_mutex(name) {}

  LONG Error() const { return m_mutex.Error(); }

  // Replaces the held mutex by one of this name.
  static const CMutexHolder& Hold(std::string_view name);
  // The held one, or null.
  static const CMutexHolder* Current();
  static void Release();

 private:
  plat::CNamedMutex m_mutex;
};
