// Runs the kob32 program for a test: its own copy in a temporary tree, a current
// folder, the temporary ORV_HOME, standard error captured; every wait is bounded.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct Kob32Result {
  int exitCode = -1;  // -1: did not end in time (it was killed)
  std::string errors;
};

class Kob32Process {
 public:
  // Starts the program; `whileRunning` (when given) is called once it runs, with its pid.
  static Kob32Result Run(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::function<void(pid_t)>& whileRunning = {}, int timeoutMs = 20000) {
    const std::string errFile = cwd + "/.kob32-stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) ::dup2(fd, 2);
      ::setenv("ORV_DISPLAY", "headless", 1);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(program.c_str()));
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    Kob32Result result;
    if (whileRunning) whileRunning(pid);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(errFile, std::ios::binary);
    result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(errFile, ec);
    return result;
  }
};

}  // namespace testing_support
