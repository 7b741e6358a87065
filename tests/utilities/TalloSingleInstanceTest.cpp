// Two copies of tallo: the second finds the first by its window title, asks it back and ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/window/SingleInstance.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program twice in a private home folder and checks that the second copy exits with
// 0 while the first goes on. Process starts a copy with only the environment it is given, Ended
// polls for its exit, and the destructor kills and reaps a copy still running, so a failed
// assertion leaves none behind. Once reaped, a process is not signalled again, as its id may be
// reused.
class Process {
 public:
  Process(const std::vector<std::string>& environment) {
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    // These pointers lead into the strings of `env`, which must stay unchanged until posix_spawn
    // returns. The list ends with a null pointer.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ORV_TALLO_PROGRAM;
    std::vector<char*> argv{program.data(), nullptr};
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
  }
  ~Process() {
    if (m_pid > 0 && !m_bEnded) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  // Waits at most `ms`; true (with the exit code) when the process ended.
  bool Ended(int ms, int* code) {
    // With `ms` 0 this polls once and returns at once. A process that never started skips the loop
    // and gives false.
    for (int waited = 0; m_pid > 0 && !m_bEnded; waited += 10) {
      int status = 0;
      if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_bEnded = true;
        m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (waited >= ms) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (code) *code = m_nCode;
    return m_bEnded;
  }

 private:
  pid_t m_pid = -1;
  bool m_bEnded = false;
  int m_nCode = 0;
};

TEST(TalloSingleInstance, SecondCopyAsksTheFirstBackAndEnds) {
  const fs::path home = fs::temp_directory_path() / ("orv-tallo-home-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  const std::string silence = std::string(ORV_TEST_DATA_DIR) + "/utilities/silence.raw";
  const fs::path out = home / "out.raw";
  auto environment = [&](int quitAfterMs) {
    return std::vector<std::string>{"ORV_HOME=" + home.string(), "ORV_DISPLAY=headless",
                                    "ORV_QUIT_AFTER_MS=" + std::to_string(quitAfterMs), "SDL_AUDIODRIVER=disk",
                                    "SDL_DISKAUDIOFILEIN=" + silence, "SDL_DISKAUDIOFILE=" + out.string(),
                                    "SDL_DISKAUDIODELAY=1", "PATH=/usr/bin:/bin", "HOME=" + home.string()};
  };
  setenv("ORV_HOME", home.c_str(), 1);
  const std::string socket = plat::CSingleInstance::SocketPath(L"Orvalis Microphone Test");
  Process first(environment(8000));
  for (int i = 0; i < 500 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(socket)) << "the first copy does not listen";
  Process second(environment(8000));
  int code = -1;
  // Three seconds is well below the 8000 ms quit setting, so an exit within it comes from finding
  // the first copy.
  EXPECT_TRUE(second.Ended(3000, &code)) << "the second copy went on running";
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(first.Ended(0, nullptr)) << "the first copy keeps running";
  unsetenv("ORV_HOME");
  fs::remove_all(home);
}

}  // namespace
