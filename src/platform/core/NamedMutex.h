// A named mutex shared between processes: one lock file per name in the run folder
// ($ORV_HOME/run, else $XDG_RUNTIME_DIR/orvalis, else the temporary folder's
// orvalis-<uid>), the name percent-encoded into a single file name (every byte but
// letters, digits, '-' and '_'), held with flock.
//
// Each open handle holds a shared lock; a name "exists" while any process holds one.
// Opening tells whether it existed already (ERROR_ALREADY_EXISTS). Closing releases it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

inline constexpr LONG ERROR_ALREADY_EXISTS = 183;

namespace plat {

class CNamedMutex {
 public:
  // Creates or opens the mutex; Error() is 0, ERROR_ALREADY_EXISTS, or another code when
  // the lock file could not be made (the object then holds nothing).
  explicit CNamedMutex(std::string_view name);
  ~CNamedMutex();
  CNamedMutex(const CNamedMutex&) = delete;
  CNamedMutex& operator=(const CNamedMutex&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  LONG Error() const { return m_nError; }

  // The lock file's host path for a name.
  static std::string LockFilePath(std::string_view name);
  // The single file name a mutex name is stored under.
  static std::string EncodeName(std::string_view name);

 private:
  int m_fd = -1;
  LONG m_nError = 0;
};

}  // namespace plat
