/*
 * Clears away temporary copies left beside a file by saves that did not finish. RemoveStaleCopies
 * picks candidates in the file's folder by name alone, and RemoveIfStale then judges each by type,
 * owner, age and lock. The start time has to be taken before the save writes its own copy, or that
 * copy could count as older.
 */
#include "platform/storage/StaleCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr const char* kCopyMark = ".~";
constexpr std::size_t kRandomPart = 6;

bool IsRandomPart(const std::string& text) {
  if (text.size() != kRandomPart) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes one candidate when it is stale; the lock taken shows that no save holds it.
bool RemoveIfStale(const std::string& copy, const timespec& saveStart) {
  struct stat named {};
  // lstat reports a symbolic link as itself, so a link fails the regular-file test instead of
  // leading to its target.
  if (::lstat(copy.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return false;
  if (!Before(named.st_mtim, saveStart)) return false;
  // The name may have changed hands since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a
  // pipe from stalling the open.
  const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool removed = false;
  struct stat opened {};
  // LOCK_NB makes a copy held by a running save fail at once. Equal inode and device numbers show
  // that the locked file is the one examined above. The descriptor is closed only after unlink, so
  // the lock lasts through the removal.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino &&
      opened.st_dev == named.st_dev)
    removed = ::unlink(copy.c_str()) == 0;
  ::close(fd);
  return removed;
}

}  // namespace

timespec SaveStartTime() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}

std::string TemporaryCopyPattern(const std::string& path) { return path + kCopyMark + std::string(kRandomPart, 'X'); }

int RemoveStaleCopies(const std::string& path, const timespec& saveStart) {
  const std::size_t slash = path.rfind('/');
  // "dir/a.txt" gives "dir", "/a.txt" gives "/", and a bare "a.txt" gives ".".
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kCopyMark;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // For "a.txt" the prefix "a.txt.~" has 7 characters, so a candidate must have exactly 13.
    if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!IsRandomPart(name.substr(prefix.size()))) continue;
    if (RemoveIfStale(folder + "/" + name, saveStart)) ++removed;
  }
  ::closedir(dir);
  return removed;
}

}  // namespace plat
