/*
 * Holds one connected and one listening IPv4 socket, used by a working thread while another may
 * call Abort. Connect, Accept or AcceptFrom fills m_iSocket, and the line, file and send functions
 * then work on it. Timed waits go through WaitReadable, which polls in short slices and watches
 * m_bAborted. Abort only shuts sockets down to wake a blocked call; closing them is left to Close.
 */
#include "app/download/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The longest single poll, so that an abort is seen within it.
constexpr int kSliceMs = 100;

// The last "@" counts, so "a@b@host" gives "host".
const char* AfterLastAt(const char* host) {
  const char* at = std::strrchr(host, '@');
  return at ? at + 1 : host;
}

}  // namespace

// Never negative, because poll takes a negative time as a wait without end. A remainder below one
// millisecond counts as 0.
int MillisecondsLeft(TcpSocket::Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TcpSocket::Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

TcpSocket::TcpSocket() = default;

bool TcpSocket::WaitReadable(int fd, int milliseconds) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (m_bAborted) return false;
    pollfd p{fd, POLLIN, 0};
    // A wait of 250 ms polls for about 100, 100 and 50 ms. A wait of 0 still polls once.
    const int r = ::poll(&p, 1, std::min(MillisecondsLeft(deadline), kSliceMs));
    // A hang-up or error counts as readable, since the next recv returns at once and tells which
    // it was.
    if (r > 0) return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !m_bAborted;
    if (r < 0 && errno != EINTR) return false;
    // Only an empty poll ends the wait here; after a signal the loop goes on with the time left to
    // the same deadline.
    if (r == 0 && MillisecondsLeft(deadline) == 0) return false;
  }
}

TcpSocket::~TcpSocket() { Close(); }

// The listener is only informed; m_continue decides whether the transfer goes on, and without it
// the answer is yes.
bool TcpSocket::NotifyProgress(long bytes) {
  if (m_listener) m_listener(*this, bytes);
  return m_continue ? m_continue(bytes) : true;
}

bool TcpSocket::NotifySecond(int value) { return m_second ? m_second(value) : true; }

void TcpSocket::SetTimeouts(int sendMs, int receiveMs) {
  m_iSendTimeout = sendMs;
  m_iReceiveTimeout = receiveMs;
  if (m_iSocket >= 0) ApplyTimeouts(m_iSocket);
}

void TcpSocket::ApplyTimeouts(int fd) const {
  // The microseconds must stay below a million: 2500 ms becomes 2 s and 500000 microseconds. Zero
  // in both fields means no time-out.
  timeval send{m_iSendTimeout / 1000, (m_iSendTimeout % 1000) * 1000};
  timeval receive{m_iReceiveTimeout / 1000, (m_iReceiveTimeout % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive);
}

// Returns 0 when connected, 1 when a connection is already held, 2 without a socket and 3 when the
// attempt fails or is aborted. The host must be a dotted address; a name has to go through
// ResolveHost first.
int TcpSocket::Connect(int port, const char* dotted, int family, int type) {
  if (m_iSocket >= 0) return 1;
  m_iPort = port;
  m_strHost = dotted ? dotted : "";
  m_iFamily = family;
  m_iType = type;
  int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return 2;
  // Set before connecting, because on Linux the send time-out bounds connect too.
  ApplyTimeouts(fd);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  // Published while it connects, so that Abort can end the attempt.
  m_iConnecting = fd;
  // The abort flag is read after the descriptor is published and again after connect, so an Abort
  // that lands during the attempt is not mistaken for success.
  const bool connected = !m_bAborted && ::inet_pton(AF_INET, m_strHost.c_str(), &addr.sin_addr) == 1 &&
                         ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && !m_bAborted;
  m_iConnecting = -1;
  if (!connected) {
    ::close(fd);
    return 3;
  }
  m_peer = addr;
  m_iSocket = fd;
  return 0;
}

// Returns 0 when listening, 1 when a listener exists, 2 without a socket, 3 when bind fails and 4
// when listen fails.
int TcpSocket::Listen(int port, int backlog, int family, uint32_t addressNetworkOrder) {
  if (m_iListen >= 0) return 1;
  // Non-blocking, so that accept returns at once if the caller seen by poll has gone again. On
  // Linux the accepted socket does not inherit this.
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, m_iProtocol);
  if (fd < 0) return 2;
  ApplyTimeouts(fd);
  sockaddr_in addr{};
  addr.sin_family = static_cast<sa_family_t>(family);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = addressNetworkOrder;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return 3;
  }
  if (::listen(fd, backlog) != 0) {
    ::close(fd);
    return 4;
  }
  m_listenAddr = addr;
  m_iListen = fd;
  return 0;
}

int TcpSocket::ListenAny(int port) { return Listen(port, 1, AF_INET, htonl(INADDR_ANY)); }

int TcpSocket::WaitForConnection(int seconds) {
  if (m_iListen < 0) return 1;
  // 0 means a caller is waiting; a time-out, an abort and a missing listener all give 1.
  return WaitReadable(m_iListen, seconds * 1000) ? 0 : 1;
}

int TcpSocket::Accept() {
  if (m_iListen < 0 || m_iSocket >= 0) return 1;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  int fd = ::accept4(m_iListen, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  if (fd < 0) return 1;
  ApplyTimeouts(fd);
  m_peer = peer;
  m_iSocket = fd;
  return 0;
}

bool TcpSocket::HasPendingData() const {
  const int fd = m_iSocket;
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  // A closed or failed connection also counts as pending, so true does not promise any bytes.
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

int TcpSocket::AcceptFrom(const in_addr& requiredPeer, int milliseconds) {
  // One deadline covers the whole search, so refused callers do not restart the clock.
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (m_iListen >= 0 && m_iSocket < 0) {
    const int left = MillisecondsLeft(deadline);
    if (left <= 0 || !WaitReadable(m_iListen, left)) return 1;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    int fd = ::accept4(m_iListen, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd < 0) {
      // These errors mean an interruption or a caller that has already gone, so the wait goes on
      // for the next one.
      if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
      return 1;
    }
    // Only the address is compared, not the port. A stranger is closed and the wait continues.
    if (peer.sin_addr.s_addr != requiredPeer.s_addr) {
      ::close(fd);
      continue;
    }
    ApplyTimeouts(fd);
    m_peer = peer;
    m_iSocket = fd;
    return 0;
  }
  // Reached when the listener is gone or a connection was already in place; the latter counts as
  // success.
  return m_iSocket >= 0 ? 0 : 1;
}

long TcpSocket::Send(const char* bytes, int length) {
  if (m_iSocket < 0 || !bytes) return -1;
  // A length of 0 or less means null-terminated text; binary data needs its real length.
  size_t n = length <= 0 ? std::strlen(bytes) : static_cast<size_t>(length);
  // Without MSG_NOSIGNAL a connection closed by the peer would raise SIGPIPE. The result may be
  // less than n.
  return static_cast<long>(::send(m_iSocket, bytes, n, MSG_NOSIGNAL));
}

int TcpSocket::ReadLine(char* buffer, int size, int waitSeconds) {
  // Without a positive wait there is no deadline, and only the socket's receive time-out bounds
  // each recv.
  return ReadLineUntil(buffer, size,
                       waitSeconds > 0 ? Clock::now() + std::chrono::seconds(waitSeconds) : Clock::time_point::max());
}

// Peeks first and then takes only up to the line end, so bytes of the next line stay in the
// socket. Returns the bytes stored, CR LF included, or 0 when nothing came. A line longer than the
// buffer is returned in pieces over several calls.
int TcpSocket::ReadLineUntil(char* buffer, int size, Clock::time_point deadline) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  int stored = 0;
  const int fd = m_iSocket;
  if (fd < 0) return 0;
  const bool bounded = deadline != Clock::time_point::max();
  while (stored < size - 1) {
    if (bounded && !WaitReadable(fd, MillisecondsLeft(deadline))) break;
    const int room = size - 1 - stored;
    ssize_t peeked = ::recv(fd, buffer + stored, static_cast<size_t>(room), MSG_PEEK);
    if (peeked <= 0) break;
    // The last take ended in CR. The search below sees only pairs within one peek, so the next
    // byte is taken here and ends the line.
    if (stored > 0 && buffer[stored - 1] == '\r') {
      if (::recv(fd, buffer + stored, 1, 0) == 1) ++stored;
      break;
    }
    int take = static_cast<int>(peeked);
    bool lineEnd = false;
    for (int i = 0; i + 1 < static_cast<int>(peeked); ++i) {
      if (buffer[stored + i] == '\r' && buffer[stored + i + 1] == '\n') {
        // For "220 ok\r\n331" the CR is at index 6, so 8 bytes are taken and "331" is left.
        take = i + 2;
        lineEnd = true;
        break;
      }
    }
    ssize_t got = ::recv(fd, buffer + stored, static_cast<size_t>(take), 0);
    if (got <= 0) break;
    stored += static_cast<int>(got);
    if (lineEnd) break;
  }
  buffer[stored] = 0;
  return stored;
}

// Removes one line end only: "ok\r\n" is cut at its CR and "ok\n" at its LF, while "ok\r\n\r\n"
// keeps the first pair.
void TcpSocket::StripLineEnd(char* text) {
  if (!text) return;
  size_t n = std::strlen(text);
  auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
  if (n == 0) return;
  if (n == 1) {
    if (isEnd(text[0])) text[0] = 0;
  } else if (isEnd(text[n - 2])) {
    text[n - 2] = 0;
  } else if (isEnd(text[n - 1])) {
    text[n - 1] = 0;
  }
}

// Returns 0 at the end of the data, 1 for a bad mode, 2 when the file cannot be used, 3 when data
// comes too slowly, 4 when the connection fails or is aborted, 5 for a write error, 6 when the
// progress callback stops it and 7 when maxBytes would be exceeded.
int TcpSocket::ReceiveToFile(const char* path, int mode, long* count, int waitSeconds) {
  if (mode != 1 && mode != 2) return 1;
  // Mode 1 insists on creating the file and fails if the name exists; mode 2 appends and fails if
  // it does not.
  const int flags = mode == 1 ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC
                              : O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  const int file = ::open(path, flags, S_IRUSR | S_IWUSR);
  if (file < 0) return 2;
  struct stat info {};
  if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(file);
    return 2;
  }
  int result = 0;
  char chunk[kChunk];
  long received = 0;
  // Each rate window must bring its share; without a least rate the socket's time-out bounds a wait.
  const long windowShare = m_limits.leastRate > 0 ? m_limits.leastRate * m_limits.rateWindowMs / 1000 : 0;
  auto windowEnd = Clock::now() + std::chrono::milliseconds(m_limits.rateWindowMs);
  long windowStart = 0;
  for (;;) {
    const int fd = m_iSocket;
    if (fd < 0 || m_bAborted) {
      result = 4;
      break;
    }
    if (m_limits.leastRate > 0) {
      // With a least rate of 1000 and a window of 5000 ms the share is 5000 bytes; a window that
      // brought 4999 ends the transfer.
      if (Clock::now() >= windowEnd) {
        if (received - windowStart < windowShare) {
          result = 3;
          break;
        }
        windowStart = received;
        windowEnd = Clock::now() + std::chrono::milliseconds(m_limits.rateWindowMs);
      }
      // Either the window ran out or an abort came; the top of the loop finds out which.
      if (!WaitReadable(fd, MillisecondsLeft(windowEnd))) continue;
    } else if (waitSeconds > 0 && !WaitReadable(fd, waitSeconds * 1000)) {
      result = 3;
      break;
    }
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result = 4;
      break;
    }
    // Tested before writing, so the excess never reaches the file. The limit counts this call's
    // bytes, not those already in an appended file, and a negative value means no limit.
    if (m_limits.maxBytes >= 0 && received + got > m_limits.maxBytes) {
      result = 7;
      break;
    }
    // A short write, as on a full disk, is treated as a failure and not continued.
    if (::write(file, chunk, static_cast<size_t>(got)) != got) {
      result = 5;
      break;
    }
    received += static_cast<long>(got);
    // Added to the caller's value, so a count that starts at the size already on disk makes the
    // progress figure cover the whole file.
    if (count) *count += static_cast<long>(got);
    if (!NotifyProgress(count ? *count : received)) {
      result = 6;
      break;
    }
  }
  // close can report a delayed write error, but it must not hide an earlier result.
  if (::close(file) != 0 && result == 0) result = 5;
  return result;
}

void TcpSocket::Drain() {
  char chunk[kChunk];
  // The pass limit keeps a sender that never pauses from holding the caller here.
  for (int passes = 0; passes < 4096 && m_iSocket >= 0; ++passes) {
    int pending = 0;
    if (::ioctl(m_iSocket, FIONREAD, &pending) != 0 || pending <= 0) return;
    if (::recv(m_iSocket, chunk, sizeof chunk, MSG_DONTWAIT) <= 0) return;
  }
}

int TcpSocket::Close() {
  int bits = 0;
  // The exchange claims the descriptor once, so a second Close finds -1. In the result, 1 stands
  // for a failed shutdown, 2 for a failed close and 8 for a failed close of the listener.
  int fd = m_iSocket.exchange(-1);
  if (fd >= 0) {
    if (m_iType == SOCK_STREAM && ::shutdown(fd, SHUT_RDWR) != 0 && errno != ENOTCONN) bits |= 1;
    if (::close(fd) != 0) bits |= 2;
  }
  int listenFd = m_iListen.exchange(-1);
  if (listenFd >= 0) {
    ::shutdown(listenFd, SHUT_RDWR);
    if (::close(listenFd) != 0) bits |= 8;
  }
  return bits;
}

void TcpSocket::Abort() {
  // The flag goes up before the shutdowns, so a wait they wake already sees it. Closing here
  // instead would free the descriptor number while another thread may still be using it.
  m_bAborted = true;
  if (int connecting = m_iConnecting.load(); connecting >= 0) ::shutdown(connecting, SHUT_RDWR);
  int fd = m_iSocket.load();
  if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  int listenFd = m_iListen.load();
  if (listenFd >= 0) ::shutdown(listenFd, SHUT_RDWR);
}

int TcpSocket::ResolveHost(const char* host, char* out, int size) {
  if (!host || !out || size <= 0) return 2;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answer = nullptr;
  // Only IPv4 is asked for and only the first answer is used. A failed lookup returns 2, a buffer
  // too small returns 1, and out is then left as it was.
  if (::getaddrinfo(AfterLastAt(host), nullptr, &hints, &answer) != 0 || !answer) return 2;
  char text[INET_ADDRSTRLEN] = {};
  const auto* addr = reinterpret_cast<const sockaddr_in*>(answer->ai_addr);
  ::inet_ntop(AF_INET, &addr->sin_addr, text, sizeof text);
  ::freeaddrinfo(answer);
  if (std::strlen(text) + 1 > static_cast<size_t>(size)) return 1;
  std::memcpy(out, text, std::strlen(text) + 1);
  return 0;
}

bool TcpSocket::IsDottedAddress(const char* text) {
  in_addr addr{};
  return text && ::inet_pton(AF_INET, text, &addr) == 1;
}

bool TcpSocket::IsAlive() {
  const int fd = m_iSocket;
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  int polled = ::poll(&p, 1, 0);
  if (polled < 0 && (errno == ENOTSOCK || errno == EBADF || errno == ENETDOWN)) return false;
  const bool readable = polled > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  char byte;
  // Peeking leaves the byte for the real reader, and MSG_DONTWAIT keeps the test from blocking.
  ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got > 0) return true;
  // Zero bytes on a readable socket means that the peer has closed.
  if (got == 0) return !readable;
  switch (errno) {
    case EAGAIN:
      // Nothing to read is normal for a quiet connection, but not when poll has just reported the
      // socket ready.
      return !readable;
    case ECONNRESET: case EINTR: case EFAULT: case EINVAL: case ENOTSOCK: case EMSGSIZE:
    case EOPNOTSUPP: case ENETDOWN: case ENETRESET: case EISCONN: case ESHUTDOWN: case ETIMEDOUT:
    case EBADF: case ENOTCONN: case EPIPE:
      return false;
    case EINPROGRESS:
    default:
      return true;
  }
}

int TcpSocket::GetLocalAddress(char* out, int size, bool useSocket) {
  if (!out || size <= 0) return 1;
  std::string text;
  // Unless useSocket is set, the address of the machine's own name comes first, and the connected
  // socket's local address is the fallback.
  if (!useSocket) {
    char name[256] = {};
    char dotted[INET_ADDRSTRLEN] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && ResolveHost(name, dotted, sizeof dotted) == 0) text = dotted;
  }
  if (text.empty()) {
    if (m_iSocket < 0) return 1;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (::getsockname(m_iSocket, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 1;
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &local.sin_addr, dotted, sizeof dotted);
    text = dotted;
  }
  // Text too long for the buffer is cut to size - 1 characters, not refused.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  return 0;
}

bool TcpSocket::GetPeerAddress(in_addr* out) const {
  if (m_iSocket < 0 || !out) return false;
  *out = m_peer.sin_addr;
  return true;
}

// Counts fields from 0 and treats a run of delimiters as one, so there are no empty fields: in
// "227 (10,0" with delimiters " (,", field 1 is "10". On failure out is an empty string.
int GetField(const char* text, const char* delimiters, int index, char* out, int size) {
  if (!out || size <= 0) return 1;
  out[0] = 0;
  if (!text || !delimiters || index < 0) return 1;
  int field = 0;
  const char* p = text;
  for (;;) {
    while (*p && std::strchr(delimiters, *p)) ++p;
    if (!*p) return 1;
    const char* start = p;
    while (*p && !std::strchr(delimiters, *p)) ++p;
    if (field == index) {
      size_t n = static_cast<size_t>(p - start);
      // A field as long as the buffer fails too, since the closing null needs a place.
      if (n >= static_cast<size_t>(size)) return 1;
      std::memcpy(out, start, n);
      out[n] = 0;
      return 0;
    }
    ++field;
  }
}

int GetFieldInt(const char* text, const char* delimiters, int index, int* out) {
  char buffer[60];
  if (GetField(text, delimiters, index, buffer, sizeof buffer) != 0) return 1;
  // Parsing stops at the first character that is not a digit: "12ab" gives 12, and a field without
  // a leading number gives 0 and still counts as success.
  long value = std::strtol(buffer, nullptr, 10);
  if (out) *out = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
  return 0;
}
