/*
 * Turns a name into a lock file and uses flock on it to tell whether another handle is open. The
 * constructor first tries an exclusive lock without waiting, which fails while others hold shared
 * ones, then settles on a shared lock kept until the descriptor closes. The file itself stays on
 * disk, so its presence says nothing about use.
 */
#include "platform/core/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/SpecialFolders.h"

namespace plat {
namespace {

constexpr LONG kAccessDenied = 5;

std::string RunFolder() {
  if (const char* home = std::getenv("ORV_HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/run";
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    return std::string(runtime) + "/orvalis";
  }
  return GetSpecialFolderHostPath(SpecialFolder::Temp) + "/orvalis-" + std::to_string(::getuid());
}

}  // namespace

std::string CNamedMutex::EncodeName(std::string_view name) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "mutex-";
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // '%' is encoded as well, so two different names cannot share a file: "App 1" becomes
    // "mutex-App%201".
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '_') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(digits[b >> 4]);
      out.push_back(digits[b & 15]);
    }
  }
  return out;
}

std::string CNamedMutex::LockFilePath(std::string_view name) { return RunFolder() + "/" + EncodeName(name); }

CNamedMutex::CNamedMutex(std::string_view name) {
  const std::string folder = RunFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An flock lock belongs to the open file, so a child program that inherited the descriptor
  // across exec would keep the name in existence; O_CLOEXEC prevents that.
  m_fd = ::open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) {
    m_nError = kAccessDenied;
    return;
  }
  // Nobody else holds it when an exclusive lock can be had at once.
  const bool alone = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
  m_nError = alone ? 0 : ERROR_ALREADY_EXISTS;
  if (::flock(m_fd, LOCK_SH) != 0) {
    ::close(m_fd);
    m_fd = -1;
    m_nError = kAccessDenied;
  }
}

CNamedMutex::~CNamedMutex() {
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace plat
