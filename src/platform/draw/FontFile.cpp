/*
 * Maps font files read-only and hands callers asking for the same path one shared mapping for as
 * long as somebody holds it.
 */
#include "platform/draw/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace plat {

std::shared_ptr<const FontFile> FontFile::Open(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const FontFile>> open;
  std::lock_guard lock(mutex);
  if (auto it = open.find(path); it != open.end()) {
    // An expired entry fails to lock; the file is then mapped again and the entry overwritten
    // below.
    if (auto shared = it->second.lock()) return shared;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  void* bytes = MAP_FAILED;
  // mmap rejects a zero length, so an empty file ends as null. The mapping outlives the descriptor
  // closed next.
  if (::fstat(fd, &status) == 0 && status.st_size > 0)
    bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (bytes == MAP_FAILED) return nullptr;
  std::shared_ptr<const FontFile> file(
      new FontFile(static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(status.st_size)));
  open[path] = file;
  return file;
}

FontFile::~FontFile() { ::munmap(const_cast<unsigned char*>(m_pBytes), m_nSize); }

}  // namespace plat
