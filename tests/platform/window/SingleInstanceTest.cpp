// One running copy per title, between real processes: the first holds the lock and listens,
// a later one asks it to restore and learns that it answered.
#include "platform/window/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/core/TempHome.h"

namespace {

constexpr const wchar_t* kTitle = L"Orvalis Course";

// Waits (bounded) for a child and answers its exit code, -1 when it had to be killed.
int WaitForChild(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One byte from a pipe within five seconds; 0 when none came.
char ReadByte(int fd) {
  pollfd p{fd, POLLIN, 0};
  char c = 0;
  if (::poll(&p, 1, 5000) == 1 && ::read(fd, &c, 1) == 1) return c;
  return 0;
}

void WriteByte(int fd, char c) { ASSERT_EQ(::write(fd, &c, 1), 1); }

// A later copy in a process of its own: 0 when it found the first and was answered, 1 when
// it found the first and got no answer, 2 when it believed itself the first.
pid_t StartSecondCopy() {
  const pid_t pid = ::fork();
  if (pid == 0) {
    plat::CSingleInstance second(kTitle);
    const int code = second.IsFirst() ? 2 : second.RequestRestore() ? 0 : 1;
    ::_exit(code);
  }
  return pid;
}

TEST(SingleInstance, ASecondProcessAsksTheFirstAndEnds) {
  testing_support::TempHome home;
  plat::CSingleInstance first(kTitle);
  ASSERT_TRUE(first.IsFirst());
  std::atomic<int> requests{0};
  ASSERT_TRUE(first.Listen([&] { ++requests; }));
  EXPECT_TRUE(std::filesystem::exists(plat::CSingleInstance::LockFilePath(kTitle)));
  EXPECT_TRUE(std::filesystem::exists(plat::CSingleInstance::SocketPath(kTitle)));
  for (int round = 0; round < 2; ++round) EXPECT_EQ(WaitForChild(StartSecondCopy()), 0) << round;
  EXPECT_EQ(requests.load(), 2);
  // Another title is not this program.
  plat::CSingleInstance other(L"Another Program");
  EXPECT_TRUE(other.IsFirst());
}

TEST(SingleInstance, TheLockDiesWithTheFirstProcess) {
  testing_support::TempHome home;
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The first copy: listens, reports each request, and dies without closing anything.
    plat::CSingleInstance first(kTitle);
    const int writeFd = toParent[1];
    const bool listening = first.IsFirst() && first.Listen([writeFd] { (void)!::write(writeFd, "r", 1); });
    (void)!::write(writeFd, listening ? "y" : "n", 1);
    ReadByte(toChild[0]);
    ::_exit(0);
  }
  ASSERT_EQ(ReadByte(toParent[0]), 'y');
  {
    plat::CSingleInstance second(kTitle);
    EXPECT_FALSE(second.IsFirst());
    EXPECT_FALSE(second.Listen([] {}));
    EXPECT_TRUE(second.RequestRestore());
    EXPECT_EQ(ReadByte(toParent[0]), 'r');
  }
  WriteByte(toChild[1], 'g');
  EXPECT_EQ(WaitForChild(pid), 0);
  // Its socket file is left behind; the next first copy replaces it.
  EXPECT_TRUE(std::filesystem::exists(plat::CSingleInstance::SocketPath(kTitle)));
  plat::CSingleInstance next(kTitle);
  ASSERT_TRUE(next.IsFirst());
  std::atomic<int> requests{0};
  ASSERT_TRUE(next.Listen([&] { ++requests; }));
  EXPECT_EQ(WaitForChild(StartSecondCopy()), 0);
  EXPECT_EQ(requests.load(), 1);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

TEST(SingleInstance, AFirstCopyThatDoesNotListenIsNotWaitedForWithoutBound) {
  testing_support::TempHome home;
  plat::CSingleInstance first(kTitle);
  ASSERT_TRUE(first.IsFirst());
  EXPECT_EQ(WaitForChild(StartSecondCopy()), 1);
}

TEST(SingleInstance, SilentAndWrongPeersAreNotRequests) {
  testing_support::TempHome home;
  plat::CSingleInstance first(kTitle);
  std::atomic<int> requests{0};
  ASSERT_TRUE(first.Listen([&] { ++requests; }));
  const std::string path = plat::CSingleInstance::SocketPath(kTitle);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  for (const char* words : {"", "hello\n", "restore"}) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    if (*words) {
      ASSERT_GT(::send(fd, words, std::strlen(words), MSG_NOSIGNAL), 0);
    }
    ::shutdown(fd, SHUT_WR);
    char answer = 0;
    EXPECT_LE(::recv(fd, &answer, 1, 0), 0) << words;  // closed without an answer
    ::close(fd);
  }
  EXPECT_EQ(requests.load(), 0);
  EXPECT_EQ(WaitForChild(StartSecondCopy()), 0);
  EXPECT_EQ(requests.load(), 1);
}

TEST(SingleInstance, LongFolderPathsStillConnect) {
  testing_support::TempHome home;
  const std::string deep = home.Path() + "/" + std::string(60, 'a') + "/" + std::string(60, 'b');
  std::filesystem::create_directories(deep);
  ::setenv("ORV_HOME", deep.c_str(), 1);
  ASSERT_GT(plat::CSingleInstance::SocketPath(kTitle).size(), sizeof(sockaddr_un::sun_path));
  plat::CSingleInstance first(kTitle);
  std::atomic<int> requests{0};
  ASSERT_TRUE(first.Listen([&] { ++requests; }));
  EXPECT_EQ(WaitForChild(StartSecondCopy()), 0);
  EXPECT_EQ(requests.load(), 1);
}

class SingleInstanceWindow : public wintest::WindowTest {};

TEST_F(SingleInstanceWindow, ARequestRestoresAndRaisesTheWindow) {
  testing_support::TempHome home;
  const HWND frame = Top(10, 10, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND other = Top(50, 50, 100, 100);
  plat::ShowWindow(frame, SW_MINIMIZE);
  plat::SetActiveWindow(other);
  ASSERT_TRUE(plat::IsIconic(frame));
  plat::CSingleInstance first(kTitle);
  ASSERT_TRUE(first.ListenForWindow(frame));
  EXPECT_EQ(WaitForChild(StartSecondCopy()), 0);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(frame, WM_SYSCOMMAND), 1);
  EXPECT_FALSE(plat::IsIconic(frame));
  EXPECT_EQ(plat::GetActiveWindow(), frame);
  RECT rc{};
  plat::GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.right, 310);
}

}  // namespace
