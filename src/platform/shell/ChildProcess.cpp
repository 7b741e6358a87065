/*
 * Starts a child with posix_spawn and learns of its end through waitpid. Start stores the pid and,
 * where the system offers one, a process descriptor; WaitFor sleeps on that descriptor or else
 * polls, and Reap records the exit code. A child not known to have ended when its object is
 * destroyed goes on a process-wide list, which a later Start clears of finished children so that
 * they don't stay zombies.
 */
#include "platform/shell/ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/shell/ShellLink.h"

extern char** environ;

namespace plat {
namespace {

constexpr auto kPollStep = std::chrono::milliseconds(5);

std::mutex g_orphanLock;
std::vector<pid_t> g_orphans;

void ReapOrphans() {
  std::lock_guard<std::mutex> lock(g_orphanLock);
  // Zero means still running. A reaped child and one that waitpid no longer knows both leave the
  // list.
  std::erase_if(g_orphans, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  static_cast<void>(pid);
  return -1;
#endif
}

}  // namespace

CChildProcess::~CChildProcess() {
  if (m_pidFd >= 0) close(m_pidFd);
  if (m_pid > 0 && !m_bEnded) {
    std::lock_guard<std::mutex> lock(g_orphanLock);
    g_orphans.push_back(m_pid);
  }
}

bool CChildProcess::Start(const std::vector<std::string>& arguments, const std::string& folder) {
  ReapOrphans();
  m_nError = 0;
  // An object starts one child at most: m_pid is not reset when the child ends.
  if (m_pid > 0 || arguments.empty() || arguments[0].empty()) {
    m_nError = EINVAL;
    return false;
  }
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const bool bare = arguments[0].find('/') == std::string::npos;
  const int rc = bare ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
                      : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself rather than setting errno.
  if (rc != 0) {
    m_nError = rc;
    return false;
  }
  m_pid = pid;
  m_pidFd = OpenPidFd(pid);
  return true;
}

bool CChildProcess::Reap(bool block) {
  // Once waitpid has collected the child, the system may give its pid to another process, so it
  // must not be asked again.
  if (m_bEnded) return true;
  if (m_pid <= 0) return false;
  int status = 0;
  const pid_t done = waitpid(m_pid, &status, block ? 0 : WNOHANG);
  if (done == 0) return false;
  m_bEnded = true;
  if (done < 0) {
    m_nExitCode = -1;
  } else if (WIFEXITED(status)) {
    m_nExitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    m_nExitCode = 128 + WTERMSIG(status);
  }
  return true;
}

bool CChildProcess::WaitFor(DWORD timeoutMs) {
  if (Reap(false)) return true;
  if (m_pid <= 0) return false;
  if (m_pidFd >= 0) {
    pollfd fd{m_pidFd, POLLIN, 0};
    const int n = poll(&fd, 1, static_cast<int>(timeoutMs));
    // The descriptor turns readable when the child ends, so the blocking call returns at once.
    // After a timeout, one last look is taken without blocking.
    return n > 0 ? Reap(true) : Reap(false);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollStep);
    if (Reap(false)) return true;
  }
  return false;
}

std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine) {
  return CShellLink::SplitCommandLine(commandLine);
}

}  // namespace plat
