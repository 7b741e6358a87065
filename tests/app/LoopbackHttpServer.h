// A small HTTP server on a free loopback port, run by the test itself on a thread of its own:
// each path has a scripted answer (status, body, and the pieces the body is sent in). It
// keeps the request lines and headers it received.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace apptest {

// An answer is sent by LoopbackHttpServer as given: pieces {3, 4} over a body of 10 bytes go out
// as 3 bytes, 4 bytes and then the remaining 3. With no pieces the whole body goes out at once.
struct HttpAnswer {
  int status = 200;
  std::string body;
  std::vector<std::size_t> pieces;  // sizes sent one after the other with a pause between
  std::size_t announcedLength = 0;  // a Content-Length other than the body's, when not 0
};

// The constructor opens the port and starts Serve, which accepts one connection at a time and
// gives it to Handle. The test's thread and the serving thread meet in m_answers and m_requests,
// so both are touched only under m_mutex; the port is set before the thread starts and needs no
// lock.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    // The port in the address stays 0, so the system picks a free one and getsockname reads it
    // back. The socket is listening before the thread starts, so a client that connects early
    // waits in the backlog.
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(m_listener, 8) == 0 &&
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // The flag must be set before the join, or Serve would never leave its loop. The listener is
    // closed last because Serve polls it until it ends.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Answer(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(answer);
  }
  std::wstring Url(const std::string& path) const {
    const std::string url = "http://127.0.0.1:" + std::to_string(m_port) + path;
    // Widens byte by byte, which is right for ASCII paths only.
    return std::wstring(url.begin(), url.end());
  }
  // Every request received: its request line and header lines, as sent.
  std::vector<std::string> Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }

  // A loopback port that nothing listens on.
  static int ClosedPort() {
    // Binding finds a free port; the socket never listens and is closed again, so a connection to
    // the port is refused.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
  }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd wait{m_listener, POLLIN, 0};
      // The wait ends after 50 ms without a client, so that m_stop is looked at again and the
      // destructor does not hang.
      if (::poll(&wait, 1, 50) <= 0) continue;
      const int client = ::accept(m_listener, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }
  void Handle(int client) {
    std::string request;
    char buffer[4096];
    // Headers may arrive in several parts, so reading goes on until the blank line. A client that
    // stays silent for 2 seconds or hangs up gets no answer and is not recorded.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd wait{client, POLLIN, 0};
      if (::poll(&wait, 1, 2000) <= 0) return;
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    // For "GET /a?x=1 HTTP/1.1" the path found is "/a?x=1", and the answer is looked up under
    // "/a".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    HttpAnswer answer{404, "no such path", {}, 0};
    {
      std::lock_guard lock(m_mutex);
      // Recorded before anything is sent, so a test that has its answer also finds the request in
      // the list.
      m_requests.push_back(request.substr(0, request.find("\r\n\r\n")));
      const std::string bare = path.substr(0, path.find('?'));
      if (auto it = m_answers.find(bare); it != m_answers.end()) answer = it->second;
    }
    // A length above the body's makes the client see a transfer that breaks off early.
    const std::size_t length = answer.announcedLength ? answer.announcedLength : answer.body.size();
    const std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\nContent-Length: " +
                             std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    Send(client, head);
    if (answer.pieces.empty()) {
      Send(client, answer.body);
      return;
    }
    std::size_t at = 0;
    for (const std::size_t piece : answer.pieces) {
      Send(client, answer.body.substr(at, piece));
      at += piece;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    Send(client, answer.body.substr(std::min(at, answer.body.size())));
  }
  static void Send(int client, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      // A client that has gone away gives an error here instead of a SIGPIPE that would end the
      // test program. One send may take only part of the bytes, hence the loop.
      const ssize_t sent = ::send(client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (sent <= 0) return;
      at += static_cast<std::size_t>(sent);
    }
  }

  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::map<std::string, HttpAnswer> m_answers;
  std::vector<std::string> m_requests;
  std::thread m_thread;
};

}  // namespace apptest
