// A program started directly: an argument vector, a working folder and the inherited
// environment, through posix_spawn. No command interpreter is involved, so no character
// of an argument has any meaning beyond its own text.
//
// The program is a host path, or a bare name (no "/") searched on PATH. A child that is
// still running when its object goes keeps running; it is reaped by a later start.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

class CChildProcess {
 public:
  CChildProcess() = default;
  ~CChildProcess();
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Starts arguments[0] with the arguments (UTF-8) in the host folder (empty: the current
  // one). False, with the host's error number in Error(), when it could not be started.
  bool Start(const std::vector<std::string>& arguments, const std::string& folder = {});
  bool Started() const { return m_pid > 0; }
  int Error() const { return m_nError; }

  // Waits at most timeoutMs for the end; true when the program has ended.
  bool WaitFor(DWORD timeoutMs);
  // The exit code once ended (128 + the signal number for a program ended by a signal).
  int ExitCode() const { return m_nExitCode; }

 private:
  bool Reap(bool block);

  pid_t m_pid = -1;
  int m_pidFd = -1;
  bool m_bEnded = false;
  int m_nExitCode = -1;
  int m_nError = 0;
};

// The platform's command-line rules: blanks separate, double quotes group, backslashes
// escape a double quote ("\"" is a quote, "\\\"" a backslash and a quote).
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

}  // namespace plat
