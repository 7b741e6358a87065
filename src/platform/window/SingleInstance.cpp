/*
 * The flock decides the roles and the socket carries the one message between them. A later copy
 * connects, sends the request and waits for the answer; the first copy's listener thread polls the
 * socket together with a wake pipe, runs the callback and then answers. Listen starts that thread
 * and StopListening ends it, through the pipe. The lock outlasts the socket file, because holding
 * the lock is what entitles a copy to remove that file.
 */
#include "platform/window/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/core/NamedMutex.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"
#include "platform/window/MessageApi.h"

namespace plat {
namespace {

constexpr int kWaitMs = 1000;
constexpr auto kConnectRetry = std::chrono::milliseconds(20);
constexpr char kRequest[] = "restore\n";
constexpr char kAnswer[] = "ok\n";

void Trace(const std::string& line) {
  if (TraceEnabled()) TraceWrite(TraceChannel::Normal, FromUtf8("CSingleInstance: " + line + "\n"));
}

std::string BaseName(std::wstring_view title) {
  return GetSpecialFolderHostPath(SpecialFolder::Registry) + "/" + CNamedMutex::EncodeName(ToUtf8(title));
}

// A socket address for a host path. A path too long for sun_path is reached through an
// open descriptor of its folder ("/proc/self/fd/<n>/<name>"), which the caller keeps open
// while it binds or connects.
class SocketAddress {
 public:
  // sun_path has 108 bytes on Linux: a path of 107 bytes fits with its terminator, one of 108
  // takes the detour through the folder.
  explicit SocketAddress(const std::string& path) {
    m_addr.sun_family = AF_UNIX;
    std::string reachable = path;
    if (path.size() >= sizeof(m_addr.sun_path)) {
      const std::size_t slash = path.rfind('/');
      m_folderFd = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      reachable = "/proc/self/fd/" + std::to_string(m_folderFd) + path.substr(slash);
    }
    // The second condition catches a folder that could not be opened: "/proc/self/fd/-1/..." may
    // well be short enough to pass the first one.
    m_bValid = reachable.size() < sizeof(m_addr.sun_path) && (m_folderFd >= 0 || path.size() < sizeof(m_addr.sun_path));
    if (m_bValid) std::memcpy(m_addr.sun_path, reachable.c_str(), reachable.size() + 1);
  }
  ~SocketAddress() {
    if (m_folderFd >= 0) ::close(m_folderFd);
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool IsValid() const { return m_bValid; }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_addr); }
  socklen_t Size() const { return sizeof(m_addr); }

 private:
  sockaddr_un m_addr{};
  int m_folderFd = -1;
  bool m_bValid = false;
};

// Clamped at zero because poll takes a negative timeout as no timeout at all.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads until the expected text arrived, the peer closed, or the deadline passed.
bool ReadExactly(int fd, const char* expected, std::chrono::steady_clock::time_point deadline) {
  const std::size_t want = std::strlen(expected);
  std::string got;
  while (got.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, RemainingMs(deadline)) <= 0) return false;
    char buffer[16];
    // Asks for no more than is missing: with 3 of the 8 request bytes read, at most 5. So got
    // cannot outgrow want.
    const ssize_t n = ::recv(fd, buffer, std::min(sizeof(buffer), want - got.size()), 0);
    if (n <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got == expected;
}

// MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would end the
// process by default. A partial send counts as failure.
bool SendAll(int fd, const char* text) {
  const std::size_t size = std::strlen(text);
  return ::send(fd, text, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof(peer);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

std::string CSingleInstance::LockFilePath(std::wstring_view title) { return BaseName(title) + ".lock"; }
std::string CSingleInstance::SocketPath(std::wstring_view title) { return BaseName(title) + ".socket"; }

CSingleInstance::CSingleInstance(std::wstring_view title)
    : m_strLock(LockFilePath(title)), m_strSocket(SocketPath(title)) {
  m_lockFd = ::open(m_strLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_lockFd < 0) {
    Trace("the lock file " + m_strLock + " cannot be made: " + std::strerror(errno));
    return;
  }
  // LOCK_NB makes a held lock fail at once instead of waiting. The lock lasts as long as this open
  // file, so m_lockFd stays open for the object's life.
  if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
    m_bFirst = false;
    ::close(m_lockFd);
    m_lockFd = -1;
  }
}

CSingleInstance::~CSingleInstance() {
  StopListening();
  // The lock file itself stays on disk: were it unlinked, two processes could each lock a
  // different file under the same name.
  if (m_lockFd >= 0) ::close(m_lockFd);
}

bool CSingleInstance::RequestRestore() {
  if (m_bFirst) return false;
  // One deadline covers both the connection attempts and the wait for the answer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  const SocketAddress address(m_strSocket);
  if (!address.IsValid()) return false;
  // The first copy may hold the lock and not listen yet: connecting is retried until the bound.
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, address.Get(), address.Size()) == 0) {
      const bool answered = SendAll(fd, kRequest) && ReadExactly(fd, kAnswer, deadline);
      ::close(fd);
      if (!answered) Trace("the running copy did not answer");
      return answered;
    }
    ::close(fd);
    // Tested after an attempt, so at least one connection is tried.
    if (RemainingMs(deadline) == 0) break;
    std::this_thread::sleep_for(kConnectRetry);
  }
  Trace("the running copy cannot be reached at " + m_strSocket);
  return false;
}

bool CSingleInstance::Listen(std::function<void()> onRequest) {
  // The old thread must be gone before m_onRequest is replaced, since Serve calls it without a
  // lock.
  StopListening();
  // A copy running without a lock file counts as first but does not listen, as the socket file
  // might belong to another copy.
  if (!m_bFirst || m_lockFd < 0) return false;
  const SocketAddress address(m_strSocket);
  if (!address.IsValid()) return false;
  // Non-blocking, so that a client which vanishes between poll and accept4 cannot hold the thread
  // where the wake pipe goes unnoticed.
  m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_listenFd < 0 || ::pipe2(m_wakeFds, O_CLOEXEC) != 0) {
    Trace(std::string("no socket: ") + std::strerror(errno));
    StopListening();
    return false;
  }
  // We hold the lock, so a socket file there is a dead copy's.
  ::unlink(m_strSocket.c_str());
  if (::bind(m_listenFd, address.Get(), address.Size()) != 0 || ::listen(m_listenFd, 4) != 0) {
    Trace("cannot listen on " + m_strSocket + ": " + std::strerror(errno));
    StopListening();
    return false;
  }
  m_onRequest = std::move(onRequest);
  m_listener = std::thread([this] { Serve(); });
  return true;
}

bool CSingleInstance::ListenForWindow(HWND hwnd) {
  // Posted, not sent: the listener does not wait for the UI thread, and the answer means the
  // request was queued, not that the window is back.
  return Listen([hwnd] { PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0); });
}

// Serves one connection at a time. A silent client occupies the thread for up to kWaitMs, and
// StopListening's join can wait as long.
void CSingleInstance::Serve() {
  for (;;) {
    pollfd waits[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The wake pipe is looked at first, so a stop wins over a waiting client.
    if (waits[1].revents != 0) return;
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    if (PeerIsThisUser(fd) && ReadExactly(fd, kRequest, deadline)) {
      Trace("restore requested");
      m_onRequest();
      SendAll(fd, kAnswer);
    }
    ::close(fd);
  }
}

// Also cleans up after a Listen that failed halfway: without a thread there is no join, and
// descriptors still at -1 are skipped. The join precedes the closing because Serve uses these
// descriptors.
void CSingleInstance::StopListening() {
  if (m_listener.joinable()) {
    const char stop = 'x';
    if (::write(m_wakeFds[1], &stop, 1) < 0) Trace("the listener could not be woken");
    m_listener.join();
  }
  for (int* fd : {&m_listenFd, &m_wakeFds[0], &m_wakeFds[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  // Only the lock's holder removes the socket file; a later copy would cut off the running one.
  if (m_bFirst && m_lockFd >= 0) ::unlink(m_strSocket.c_str());
}

}  // namespace plat
