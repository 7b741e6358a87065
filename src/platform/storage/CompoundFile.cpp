#include "platform/storage/CompoundFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/storage/StaleCopies.h"

namespace plat {

CCompoundFile::CCompoundFile(std::unique_ptr<CCompoundDocument> document, std::string path, DWORD mode, int lockFd,
                             int lockOp)
    : m_document(std::move(document)), m_path(std::move(path)), m_mode(mode), m_lockFd(lockFd), m_lockOp(lockOp) {}

CCompoundFile::~CCompoundFile() {
  if (m_bDirty && !IsTransacted() && CanWrite()) Commit();
  if (m_lockFd >= 0) ::close(m_lockFd);
}

HRESULT CCompoundFile::Commit() {
  if (m_path.empty() || !CanWrite()) return m_path.empty() ? S_OK : STG_E_ACCESSDENIED;
  const timespec start = SaveStartTime();
  std::string temp = TemporaryCopyPattern(m_path);
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno == EACCES ? STG_E_ACCESSDENIED : STG_E_WRITEFAULT;
  // The copy is ours until it replaces the file: a clean-up by another save leaves it.
  ::flock(fd, LOCK_EX | LOCK_NB);
  // Copies that saves cut short left beside the file go now.
  RemoveStaleCopies(m_path, start);
  struct stat st;
  const mode_t umaskNow = ::umask(0);
  ::umask(umaskNow);
  ::fchmod(fd, ::stat(m_path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~umaskNow));
  HRESULT hr = m_document->Write([fd](const void* bytes, std::size_t n) {
    const auto* p = static_cast<const char*>(bytes);
    while (n) {
      const ssize_t k = ::write(fd, p, n);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return false;
      p += k;
      n -= static_cast<std::size_t>(k);
    }
    return true;
  });
  if (SUCCEEDED(hr) && ::fsync(fd) != 0) hr = STG_E_WRITEFAULT;
  if (SUCCEEDED(hr) && std::rename(temp.c_str(), m_path.c_str()) != 0) hr = STG_E_WRITEFAULT;
  ::close(fd);
  if (FAILED(hr)) {
    ::unlink(temp.c_str());
    return hr;
  }
  // The lock moves to the new file; the old one stays readable through the source.
  const int lockFd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (lockFd >= 0) {
    if (m_lockOp) ::flock(lockFd, m_lockOp | LOCK_NB);
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = lockFd;
  }
  m_bDirty = false;
  return S_OK;
}

}  // namespace plat
