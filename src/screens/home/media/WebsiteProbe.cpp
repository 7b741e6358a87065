/*
 * Opens a TCP connection to a host on a detached thread and closes it at once, reporting no
 * outcome. StartWebsiteProbe counts the probe and starts the thread; Probe resolves the name and
 * tries its addresses in turn until one connects or the shared deadline passes.
 */
#include "screens/home/media/WebsiteProbe.h"

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <chrono>
#include <thread>


namespace {

std::atomic<int> g_iRunning{0};

// One attempt on one address, without blocking: connect, then wait for it at most the time left.
bool TryAddress(const addrinfo& address, std::chrono::steady_clock::time_point deadline) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
  if (fd < 0) return false;
  bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
  // A non-blocking connect usually reports EINPROGRESS; the socket becomes writable once the
  // attempt has ended, whether it succeeded or failed, so SO_ERROR has to tell which.
  if (!connected && errno == EINPROGRESS) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLOUT, 0};
    // The time left must be positive, since poll takes a negative timeout as no limit.
    if (left.count() > 0 && ::poll(&p, 1, static_cast<int>(left.count())) == 1) {
      int error = 0;
      socklen_t length = sizeof error;
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
  }
  ::close(fd);
  return connected;
}

void Probe(const std::string& host, int port) {
  // Set before the name lookup and shared by all addresses: a lookup of 300 ms leaves them 700 ms
  // together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWebsiteProbeTimeoutMs);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0) {
    for (const addrinfo* a = found; a && std::chrono::steady_clock::now() < deadline; a = a->ai_next)
      if (TryAddress(*a, deadline)) break;
    ::freeaddrinfo(found);
  }
}

}  // namespace

void StartWebsiteProbe(const std::string& host, int port) {
  if (host.empty() || port <= 0 || port > 65535) return;
  // Counted before the thread exists, so a caller sees the probe as soon as this function returns.
  ++g_iRunning;
  try {
    // Host and port are captured by value, as the detached thread may outlive the caller's string.
    std::thread([host, port] {
      Probe(host, port);
      --g_iRunning;
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the check is skipped, as its result is not used.
    --g_iRunning;
  }
}

int RunningWebsiteProbes() { return g_iRunning.load(); }
