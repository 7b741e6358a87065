// The download's own files: a private folder made for one download (mkdtemp, mode 0700) inside
// a given folder, removed with what it holds when the object goes, and files opened without
// following a link or blocking on anything but a plain file.
#pragma once

#include <string>

class PrivateDownloadFolder {
 public:
  PrivateDownloadFolder() = default;
  ~PrivateDownloadFolder();
  PrivateDownloadFolder(const PrivateDownloadFolder&) = delete;
  PrivateDownloadFolder& operator=(const PrivateDownloadFolder&) = delete;

  // Makes "<parent>/orv-lesson-XXXXXX"; parent empty: the temporary folder. False when it fails.
  bool Create(const std::string& parent);
  const std::string& Path() const { return m_strPath; }
  std::string FileFor(const std::string& name) const { return m_strPath + "/" + name; }

 private:
  std::string m_strPath;
};

// Owns one file descriptor.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : m_iFd(fd) {}
  ~FileHandle() { Reset(); }
  FileHandle(FileHandle&& other) noexcept : m_iFd(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  int Get() const { return m_iFd; }
  int Release() {
    const int fd = m_iFd;
    m_iFd = -1;
    return fd;
  }
  void Reset(int fd = -1);

 private:
  int m_iFd = -1;
};

// Opens a plain file for reading: never through a link, never waiting on a FIFO or a device.
FileHandle OpenPlainFile(const std::string& path);
// Reads a plain file of at most maxBytes; false when it is missing, not plain or larger.
bool ReadPlainFile(const std::string& path, size_t maxBytes, std::string* text);
