/*
 * Writes and flushes a temporary file beside the target, then renames it; a failure along the way
 * ends in removing the temporary file.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes, unsigned permissions) {
  const std::string temp = hostPath + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  // fchmod ignores the umask, unlike the mode given to open.
  bool ok = permissions == 0 || ::fchmod(fd, static_cast<mode_t>(permissions)) == 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The call stands before ok so that it runs even after a failed write; close likewise.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), hostPath.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace plat
