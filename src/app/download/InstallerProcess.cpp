/*
 * Runs a program from an already open descriptor and turns the lines it writes to a pipe into
 * handler calls. Start forks and executes, then leaves the pipe's read end to a reader thread,
 * which cuts the bytes into lines, filters them through ParseReply and calls the handler. When the
 * pipe ends, that thread reaps the child itself and only then clears m_bReading, the flag
 * WaitForExit polls.
 */
#include "app/download/InstallerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/base/Trace.h"
#include "platform/core/Text.h"

extern char** environ;

namespace {

constexpr int kReplyFd = 3;
constexpr size_t kMaxReplyLine = 256;

}  // namespace

InstallerProcess::~InstallerProcess() {
  // The join comes before the close, so the reader never polls a closed descriptor. It can last
  // one 200 ms poll plus the ten seconds Reap(false) grants a child that is still running.
  m_bStop = true;
  if (m_reader.joinable()) m_reader.join();
  if (m_iReadFd >= 0) ::close(m_iReadFd);
  Reap(true);
}

unsigned InstallerProcess::ParseReply(const std::string& line, long hwnd) {
  const char* text = line.c_str();
  char* end = nullptr;
  errno = 0;
  long window = std::strtol(text, &end, 10);
  // Exactly this shape passes: for hwnd 4660, "4660 32812" returns 32812, while "4660 32811" and
  // "4661 32812" return 0. Both accepted messages are non-zero, so 0 can mean rejected.
  if (end == text || *end != ' ' || errno) return 0;
  const char* second = end + 1;
  unsigned long message = std::strtoul(second, &end, 10);
  if (end == second || (*end && *end != '\r') || errno) return 0;
  if (window != hwnd || (message != kInstallDone && message != kComplete)) return 0;
  return static_cast<unsigned>(message);
}

bool InstallerProcess::Start(int fd, const std::string& name, long hwnd, const std::string& workingFolder,
                             ReplyHandler handler) {
  if (m_pid > 0 || fd < 0) return false;
  if (::fchmod(fd, S_IRWXU) != 0) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  // Closed by a successful exec; a failed one writes its errno into it first.
  int started[2];
  if (::pipe2(started, O_CLOEXEC) != 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }

  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::vector<std::string> environment;
  // An inherited ORV_REPLY_FD is left out, so the child finds one value only.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "ORV_REPLY_FD=", 13) != 0) environment.emplace_back(*e);
  environment.push_back("ORV_REPLY_FD=" + std::to_string(kReplyFd));
  std::vector<char*> envp;
  // These pointers lead into the strings, so environment must not grow any more from here on.
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = name;
  std::string parameters = std::to_string(hwnd) + ";" + std::to_string(kInstallDone);
  char* argv[] = {program.data(), parameters.data(), nullptr};
  const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();

  const pid_t pid = ::fork();
  if (pid == 0) {
    // The installer stays open in the child without close-on-exec (a script's interpreter reads
    // it through /dev/fd), above the reply descriptor.
    const int programFd = ::fcntl(fd, F_DUPFD, kReplyFd + 1);
    // If the pipe's write end already is descriptor 3, dup2 changes nothing and close-on-exec
    // stays set, so it is cleared by hand.
    if (programFd >= 0 && ::dup2(fds[1], kReplyFd) >= 0 && (fds[1] != kReplyFd || ::fcntl(kReplyFd, F_SETFD, 0) == 0) &&
        (!folder || ::chdir(folder) == 0))
      ::fexecve(programFd, argv, envp.data());
    const int error = errno;
    if (::write(started[1], &error, sizeof error) < 0) ::_exit(126);
    ::_exit(127);
  }
  int error = pid < 0 ? errno : 0;
  ::close(fds[1]);
  ::close(started[1]);
  if (pid > 0) {
    int childError = 0;
    ssize_t got;
    do {
      // Blocks until the exec closes the child's end (0 bytes) or an errno arrives. The parent's
      // own write end must be closed by now, or the read would not end.
      got = ::read(started[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    if (got == sizeof childError) {
      error = childError;
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
  ::close(started[0]);
  if (error != 0) {
    ::close(fds[0]);
    TraceError(L"InstallerProcess: cannot start %s (%d)\n", plat::FromUtf8(name), error);
    return false;
  }
  m_pid = pid;
  m_iReadFd = fds[0];
  m_lHwnd = hwnd;
  m_handler = std::move(handler);
  // Set before the thread exists, so that its final clearing cannot be overwritten.
  m_bReading = true;
  m_reader = std::thread([this] { ReadReplies(); });
  return true;
}

void InstallerProcess::ReadReplies() {
  std::string line;
  char buffer[256];
  while (!m_bStop) {
    pollfd p{m_iReadFd, POLLIN, 0};
    int r = ::poll(&p, 1, 200);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    if (r == 0) continue;
    ssize_t n = ::read(m_iReadFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\n') {
        // An overlong line is cut at 256 characters but still consumed up to its LF, so its tail
        // is not taken for a new reply.
        if (line.size() < kMaxReplyLine) line += buffer[i];
        continue;
      }
      const unsigned message = ParseReply(line, m_lHwnd);
      if (message && m_handler) {
        m_handler(message);
      } else {
        Trace(L"InstallerProcess: reply dropped: %s\n", plat::FromUtf8(line));
      }
      line.clear();
    }
  }
  Reap(false);
  m_bReading = false;
}

void InstallerProcess::Reap(bool force) {
  if (m_pid <= 0) return;
  int status = 0;
  // With force the child gets SIGTERM at once and SIGKILL after two seconds; without it, no signal
  // for ten seconds, then SIGKILL.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(force ? 2 : 10);
  bool termSent = false;
  for (;;) {
    pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid || (r < 0 && errno != EINTR)) break;
    if (force && !termSent) {
      ::kill(m_pid, SIGTERM);
      termSent = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &status, 0);
      break;
    }
    ::usleep(20000);
  }
  m_iExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  m_pid = -1;
}

bool InstallerProcess::WaitForExit(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (m_bReading && std::chrono::steady_clock::now() < deadline) ::usleep(10000);
  // On a timeout the reader goes on, and the call can be repeated.
  if (m_bReading) return false;
  if (m_reader.joinable()) m_reader.join();
  return true;
}
