// The sample lesson server (tools/sample-lesson-server.py) started by a test on free loopback
// ports, serving the course's catalogue pages and a folder of the test's own over FTP; stopped
// (and reaped) at the end. pyftpdlib comes with scripts/setup.sh: without it the server does
// not start and the test fails.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lessontest {

class SampleLessonServer {
 public:
  SampleLessonServer(const std::string& ftpFolder, const std::string& reportLog) {
    int out[2];
    if (::pipe(out) != 0) return;
    std::vector<std::string> args = {"/usr/bin/python3", std::string(ORV_SOURCE_DIR) + "/tools/sample-lesson-server.py",
                                      "--http-port", "0", "--ftp-port", "0", "--files", ftpFolder,
                                      "--report-log", reportLog};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ReadReady(out[0]);
    ::close(out[0]);
  }
  ~SampleLessonServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  SampleLessonServer(const SampleLessonServer&) = delete;
  SampleLessonServer& operator=(const SampleLessonServer&) = delete;

  bool Ready() const { return m_iHttpPort > 0 && m_iFtpPort > 0; }
  int HttpPort() const { return m_iHttpPort; }
  int FtpPort() const { return m_iFtpPort; }

 private:
  // "ready http <port> ftp <port>" within ten seconds.
  void ReadReady(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[128];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream words(line);
    std::string ready, http, ftp;
    words >> ready >> http >> m_iHttpPort >> ftp >> m_iFtpPort;
    if (ready != "ready" || http != "http" || ftp != "ftp") m_iHttpPort = m_iFtpPort = 0;
  }

  pid_t m_pid = -1;
  int m_iHttpPort = 0;
  int m_iFtpPort = 0;
};

}  // namespace lessontest
