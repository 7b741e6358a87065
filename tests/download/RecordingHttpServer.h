// An HTTP server on 127.0.0.1 at a free port for the status report's tests: it answers each
// connection with the next status of its list (then 500) and records the request heads. It stops
// after the listed answers and one more wait, each wait bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace downloadtest {

// Answers each connection with the next status of its list and records the request heads.
class RecordingHttpServer {
 public:
  explicit RecordingHttpServer(std::vector<int> statuses) : m_statuses(std::move(statuses)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 4);
    socklen_t length = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~RecordingHttpServer() {
    Join();
    ::close(m_listen);
  }
  std::string Server() const { return "127.0.0.1:" + std::to_string(m_port); }
  const std::vector<std::string>& Requests() {
    Join();
    return m_requests;
  }

 private:
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }
  void Run() {
    for (size_t i = 0; i < m_statuses.size() + 1; ++i) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, i < m_statuses.size() ? 8000 : 300) <= 0) return;
      int fd = ::accept(m_listen, nullptr, nullptr);
      std::string head;
      char c;
      while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1) head += c;
      m_requests.push_back(head);
      const int status = i < m_statuses.size() ? m_statuses[i] : 500;
      std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 2\r\nConnection: close\r\n";
      if (status == 302) reply += "Location: /elsewhere\r\n";
      reply += "\r\nok";
      ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(fd);
    }
  }

  std::vector<int> m_statuses;
  int m_listen = -1;
  int m_port = 0;
  std::vector<std::string> m_requests;
  std::thread m_thread;
};

}  // namespace downloadtest
