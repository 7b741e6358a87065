/*
 * Serves positioned reads from a memory block or an open descriptor, clipping at the end, so
 * callers share a source without a cursor to restore.
 */
#include "platform/storage/CompoundSource.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

std::size_t CCompoundMemorySource::ReadAt(ULONGLONG offset, void* buffer, std::size_t count) const {
  if (offset >= m_bytes.size()) return 0;
  // Offset is already below the size, so the subtraction cannot wrap: 10 bytes, offset 8, count 5
  // copies 2.
  const std::size_t n = static_cast<std::size_t>(std::min<ULONGLONG>(count, m_bytes.size() - offset));
  std::memcpy(buffer, m_bytes.data() + offset, n);
  return n;
}

CCompoundFileSource::CCompoundFileSource(int fd) : m_fd(fd) {
  struct stat st;
  if (::fstat(fd, &st) == 0) m_nSize = static_cast<ULONGLONG>(st.st_size);
}

CCompoundFileSource::~CCompoundFileSource() { ::close(m_fd); }

std::size_t CCompoundFileSource::ReadAt(ULONGLONG offset, void* buffer, std::size_t count) const {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(m_fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file; an error also stops here and keeps the bytes already read.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace plat
