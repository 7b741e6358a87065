/*
 * Drives FtpSession against a pyftpdlib process started for the test. SetUp writes a known
 * 25000-byte file three folders down, spawns the server on a free port and waits until that port
 * accepts. The test then logs in, walks down to the file, downloads it and compares the bytes.
 * TearDown stops the process through the pid SetUp stored. Without /usr/bin/python3 or the module,
 * the test is skipped.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/download/FtpSession.h"
#include "download/DownloadFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr const char* kPython = "/usr/bin/python3";

bool Accepting(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// pyftpdlib serving a folder anonymously and read-only on 127.0.0.1.
class RealFtpServer : public downloadtest::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    if (::access(kPython, X_OK) != 0 || std::system("/usr/bin/python3 -c 'import pyftpdlib' 2>/dev/null") != 0)
      GTEST_SKIP() << "pyftpdlib is installed by scripts/setup.sh";
    m_root = m_dir;
    fs::create_directories(m_root / "Tuvora" / "a" / "b");
    m_payload.resize(25000);
    // The bytes run 7, 38, 69 and so on; as 31 is odd, each full run of 256 holds every byte
    // value, CR, LF and zero included, so a line-end conversion would show in the comparison.
    for (size_t i = 0; i < m_payload.size(); ++i) m_payload[i] = static_cast<char>((i * 31 + 7) & 0xff);
    std::ofstream(m_root / "Tuvora" / "a" / "b" / "lesson.bin", std::ios::binary) << m_payload;
    m_port = downloadtest::FreePort();
    std::string port = std::to_string(m_port), root = m_root.string();
    std::vector<std::string> args = {kPython, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", port, "-d", root};
    std::vector<char*> argv;
    // argv borrows the strings' own buffers, so args must stay unchanged until posix_spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(::posix_spawn(&m_pid, kPython, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn can return before the server listens, so poll it: 200 tries 50 ms apart give it
    // about ten seconds.
    for (int i = 0; i < 200 && !Accepting(m_port); ++i) ::usleep(50000);
    ASSERT_TRUE(Accepting(m_port));
  }
  void TearDown() override {
    // After a skip the pid is still -1, and kill(-1) would signal every process the user may
    // reach.
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
    ScratchFolderTest::TearDown();
  }

  fs::path m_root;
  std::string m_payload;
  int m_port = 0;
  pid_t m_pid = -1;
};

TEST_F(RealFtpServer, LoginFoldersListingAndATransferWithProgress) {
  std::vector<long> positions;
  const fs::path file = m_root / "fetched.bin";
  FtpSession session;
  session.SetProgressWindows({nullptr, [&](long p) { positions.push_back(p); }, nullptr}, L"%d %d");
  ASSERT_EQ(session.Login("127.0.0.1:" + std::to_string(m_port), "anonymous", "orvalis@", ""), 0);
  for (const char* folder : {"Tuvora", "a", "b"}) EXPECT_EQ(session.ChangeDir(folder), 0) << folder;
  EXPECT_EQ(session.ChangeDir("nowhere"), 2);
  EXPECT_EQ(session.FindFileSize("lesson.bin"), 25000);
  EXPECT_EQ(session.Download("lesson.bin", file.string()), 0);
  // The server's own chunking decides the exact counts: one update per 10000 bytes or more, none at the end.
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0], 0);
  EXPECT_GE(positions[1], 10000);
  EXPECT_LT(positions[1], 10256);
  // Two gaps of at least 10000 put the third update at 20000 or later; a fourth would need 30000,
  // beyond the file's 25000 bytes.
  EXPECT_GE(positions[2] - positions[1], 10000);
  EXPECT_LT(positions[2], 25000);
  EXPECT_TRUE(downloadtest::ReadFile(file) == m_payload) << "the file differs from the served bytes";
  EXPECT_EQ(session.RetrieveFile("missing.bin", (m_root / "missing").string()), 3);
}

}  // namespace
