/*
 * Gives a download a folder of its own and opens files by what they are, not just by name. Create
 * makes the folder and the destructor removes it with its contents. OpenPlainFile inspects the
 * descriptor it has already opened, so the file checked is the file used, and ReadPlainFile builds
 * on it to read bounded text.
 */
#include "app/download/PrivateFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

PrivateDownloadFolder::~PrivateDownloadFolder() {
  if (m_strPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(m_strPath, ec);
}

bool PrivateDownloadFolder::Create(const std::string& parent) {
  if (!m_strPath.empty()) return true;
  std::error_code ec;
  std::string base = parent.empty() ? std::filesystem::temp_directory_path(ec).string() : parent;
  if (base.empty()) return false;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // mkdtemp replaces the X characters in place, so it needs a writable copy that ends in a null.
  // The path is recorded only on success, which keeps the destructor from removing a folder this
  // object did not make.
  std::vector<char> name(base.begin(), base.end());
  const std::string pattern = "/orv-lesson-XXXXXX";
  name.insert(name.end(), pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name nobody can guess beforehand.
  if (::mkdtemp(name.data()) == nullptr) return false;
  m_strPath = name.data();
  return true;
}

void FileHandle::Reset(int fd) {
  if (m_iFd >= 0) ::close(m_iFd);
  m_iFd = fd;
}

FileHandle OpenPlainFile(const std::string& path) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileHandle();
  const int flags = ::fcntl(file.Get(), F_GETFL);
  // Non-blocking mode served only to keep the open from waiting on a FIFO; later reads get
  // ordinary behaviour.
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileHandle();
  return file;
}

bool ReadPlainFile(const std::string& path, size_t maxBytes, std::string* text) {
  text->clear();
  FileHandle file = OpenPlainFile(path);
  if (file.Get() < 0) return false;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    // Tested before appending, so the text never exceeds maxBytes, though a failed read leaves the
    // earlier chunks in it.
    if (text->size() + static_cast<size_t>(got) > maxBytes) return false;
    text->append(buffer, static_cast<size_t>(got));
  }
}
