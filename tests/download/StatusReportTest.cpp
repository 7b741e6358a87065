#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "app/download/StatusReport.h"

namespace {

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

TEST(StatusReport, PathEncodesItsTexts) {
  EXPECT_EQ(BuildStatusReportPath("0f1e-2d", "Anne Marie&Co", "a/b c#=.sh", 1),
            "/Tuvora/downloading.asp?ClientID=0f1e-2d&SignInName=Anne%20Marie%26Co&LessonPath=a%2Fb%20c%23%3D.sh&Status=1");
  EXPECT_EQ(PercentEncode("\xc3\xa9t\xc3\xa9"), "%C3%A9t%C3%A9");
}

TEST(StatusReport, AnswersAndRetries) {
  struct Case {
    std::vector<int> statuses;
    bool expected;
    size_t requests;
  };
  const Case cases[] = {{{200}, true, 1}, {{500, 200}, true, 2}, {{302, 302}, false, 2}, {{404, 500}, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statuses.front());
    RecordingHttpServer server(c.statuses);
    const std::string path = BuildStatusReportPath("id", "user", "a/f.sh", 2);
    EXPECT_EQ(SendStatusReport(server.Server(), path), c.expected);
    const auto& requests = server.Requests();
    ASSERT_EQ(requests.size(), c.requests);
    for (const auto& request : requests) {
      EXPECT_EQ(request.rfind("GET " + path + " HTTP/1.1\r\n", 0), 0u) << request;
      EXPECT_NE(request.find("\r\nAccept: text/*\r\n"), std::string::npos);
      EXPECT_NE(request.find("\r\nUser-Agent: ORV Client\r\n"), std::string::npos);
    }
  }
}

TEST(StatusReport, UnreachableOrMalformedServersFail) {
  EXPECT_FALSE(SendStatusReport("lessons.invalid", "/x"));
  EXPECT_FALSE(SendStatusReport("", "/x"));
  EXPECT_FALSE(SendStatusReport("evil.example/x?", "/x"));
}

}  // namespace
