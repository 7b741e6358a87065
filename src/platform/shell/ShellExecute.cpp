/*
 * Decides whether a target is started as a program, handed to xdg-open or refused with an error
 * code. ShellExecute first tells a scheme from a path; a path must exist, and a runnable file goes
 * to StartProgram, which does not wait. Anything else goes to the opener, which is polled for a
 * short while so that its exit status can become the result. An opener that outlasts the wait is
 * put on g_pending, which later calls sweep before doing anything else.
 */
#include "platform/shell/ShellExecute.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/shell/ChildProcess.h"
#include "platform/core/Text.h"
#include "platform/core/TraceSink.h"

extern char** environ;

namespace plat {
namespace {

constexpr auto kOpenerWait = std::chrono::seconds(2);
constexpr auto kPollStep = std::chrono::milliseconds(10);

std::mutex g_pendingLock;
std::vector<pid_t> g_pending;

void ReapFinished() {
  std::lock_guard<std::mutex> lock(g_pendingLock);
  std::erase_if(g_pending, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool HasScheme(std::wstring_view target) {
  const std::size_t colon = target.find(L':');
  if (colon == std::wstring_view::npos || colon < 2) return false;  // "C:" is a drive
  for (std::size_t i = 0; i < colon; ++i) {
    const wchar_t c = target[i];
    const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    // Digits and "+", "-", "." may follow the first character but not be it.
    const bool other = i > 0 && ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.');
    if (!letter && !other) return false;
  }
  return true;
}

void Trace(std::wstring_view line) {
  if (TraceEnabled()) TraceWrite(TraceChannel::Normal, line);
}

INT_PTR ResultOfExit(int status) {
  // An opener ended by a signal has no exit code to translate.
  if (!WIFEXITED(status)) return kShellErrorNoAssociation;
  switch (WEXITSTATUS(status)) {
    case 0: return kShellExecuteOk;
    // xdg-open exits with 2 when a file it was given does not exist.
    case 2: return kShellErrorFileNotFound;
    default: return kShellErrorNoAssociation;
  }
}

bool Exists(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0;
}

// Starts a program as the desktop's shell does: not waited for.
INT_PTR StartProgram(const std::string& program, std::wstring_view parameters, std::wstring_view folder) {
  std::vector<std::string> arguments{program};
  for (const std::wstring& argument : SplitCommandLine(parameters)) arguments.push_back(ToUtf8(argument));
  // The object goes at the end of this function while the program runs on; its destructor puts the
  // pid on the list that a later CChildProcess::Start reaps.
  CChildProcess child;
  if (child.Start(arguments, folder.empty() ? std::string() : ToHostPath(folder))) return kShellExecuteOk;
  Trace(L"ShellExecute: the program could not be started\n");
  return kShellErrorNoAssociation;
}

}  // namespace

bool IsExecutableFile(std::wstring_view path) {
  const std::string host = ToHostPath(path);
  struct stat st {};
  // The check for a regular file matters because folders usually have execute permission too, and
  // those must reach the opener.
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

INT_PTR ShellExecute(HWND, std::wstring_view verb, std::wstring_view file, std::wstring_view parameters,
                     std::wstring_view folder, int) {
  ReapFinished();
  if (file.empty()) return kShellErrorFileNotFound;
  const std::string target = HasScheme(file) ? ToUtf8(file) : ToHostPath(file);
  if (target.empty()) return kShellErrorFileNotFound;
  if (!HasScheme(file)) {
    // Checked here so that a missing path gets its own error without starting the opener.
    if (!Exists(target)) return kShellErrorFileNotFound;
    if (IsExecutableFile(file)) return StartProgram(target, parameters, folder);
  }
  if (!parameters.empty() || !folder.empty())
    Trace(L"ShellExecute: parameters and folder are not passed to the opener\n");
  if (!verb.empty() && verb != L"open") Trace(L"ShellExecute: verb " + std::wstring(verb) + L" opens the target\n");

  // A string object rather than a literal, because argv needs a pointer to writable characters.
  std::string opener = "xdg-open";
  std::vector<char*> argv{opener.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Trace(L"ShellExecute: xdg-open could not be started\n");
    return kShellErrorNoAssociation;
  }
  const auto deadline = std::chrono::steady_clock::now() + kOpenerWait;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return ResultOfExit(status);
    // The opener did start, and only its status can't be had, so this counts as success.
    if (done < 0) return kShellExecuteOk;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(kPollStep);
  }
  // Still running after the wait: the pid is kept so that ReapFinished can collect it and no
  // zombie stays behind.
  std::lock_guard<std::mutex> lock(g_pendingLock);
  g_pending.push_back(pid);
  return kShellExecuteOk;
}

}  // namespace plat
