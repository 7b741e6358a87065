// A scripted HTTP server on 127.0.0.1 and a free port, run by a test: each path has a reply
// (the raw bytes sent back), a reply that stalls (nothing sent until the server stops) or one
// that is cut (the bytes sent, then the connection closed). Records the paths asked for.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace browsertest {

// A port no one listens on now: bound to port 0, read back, given up.
inline int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t length = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &length);
  ::close(s);
  return ntohs(addr.sin_port);
}

// Waits until something accepts connections on the loopback port (at most `ms`).
inline bool WaitForListener(int port, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(s);
    if (up) return true;
    ::usleep(20000);
  }
  return false;
}

class LoopbackHttpServer {
 public:
  enum class Mode { Whole, Stall };

  LoopbackHttpServer() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_socket, 16);
    socklen_t length = sizeof addr;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }

  int Port() const { return m_port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

  void Reply(const std::string& path, const std::string& raw, Mode mode = Mode::Whole) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = {raw, mode};
  }
  // A whole response with a status, a type and a body.
  void Page(const std::string& path, const std::string& type, const std::string& body, int status = 200) {
    Reply(path, "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
  }
  std::vector<std::string> Requests() {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd p{m_socket, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(m_socket, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }
  void Handle(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::pair<std::string, Mode> reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                                       Mode::Whole};
    {
      std::lock_guard lock(m_mutex);
      m_requests.push_back(path);
      const auto found = m_replies.find(path);
      if (found != m_replies.end()) reply = found->second;
    }
    if (reply.second == Mode::Stall) {
      while (!m_stop) ::usleep(10000);
      return;
    }
    std::size_t sent = 0;
    while (sent < reply.first.size()) {
      const ssize_t n = ::send(client, reply.first.data() + sent, reply.first.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_mutex;
  std::map<std::string, std::pair<std::string, Mode>> m_replies;
  std::vector<std::string> m_requests;
};

}  // namespace browsertest
