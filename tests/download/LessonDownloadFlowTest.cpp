#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "app/download/LessonDownloadFlow.h"
#include "download/DownloadFixture.h"
#include "download/ScriptedFtpPeer.h"
#include "download/SigningKey.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::SigningKey;

using downloadtest::Wide;

// The dialog's message queue: posted from any thread, handled on the test's thread.
class PostedMessages {
 public:
  void Post(unsigned message) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(message);
    m_ready.notify_all();
  }
  // Handles messages until the predicate holds or the time is over.
  template <class Pred>
  bool PumpUntil(LessonDownloadFlow& flow, Pred done, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      std::unique_lock lock(m_mutex);
      if (!m_ready.wait_until(lock, deadline, [&] { return !m_queue.empty(); })) return done();
      unsigned message = m_queue.front();
      m_queue.pop_front();
      lock.unlock();
      flow.OnMessage(message);
    }
    return true;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<unsigned> m_queue;
};

class FlowTest : public downloadtest::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::create_directories(m_dir / "download");
    fs::create_directories(m_dir / "program");
  }

  // A fake installer: notes its arguments and folder, then answers on its reply channel.
  std::string Installer(long hwnd) const {
    const std::string note = (m_dir / "installer-ran.txt").string();
    return "#!/bin/sh\necho \"$1\" > '" + note + "'\npwd >> '" + note + "'\necho '" + std::to_string(hwnd + 1) +
           " 32812' > /proc/self/fd/$ORV_REPLY_FD\necho '" + std::to_string(hwnd) +
           " 32812' > /proc/self/fd/$ORV_REPLY_FD\necho '" + std::to_string(hwnd) +
           " 32813' > /proc/self/fd/$ORV_REPLY_FD\n";
  }
  LessonDownloadFlow::Config ConfigFor(long hwnd) const {
    LessonDownloadFlow::Config config;
    config.downloadFolder = (m_dir / "download").string();
    config.serverName = L"lessons.invalid";
    config.publisherKey = m_key.PublicKey();
    config.programFolder = (m_dir / "program").string();
    config.hwnd = hwnd;
    return config;
  }

  SigningKey m_key;
  PostedMessages m_posted;
  std::vector<int> m_states;
  std::vector<int> m_reports;
  std::vector<LessonDownloadFlow::Failure> m_failures;
  int m_imports = 0;

  LessonDownloadFlow::Hooks Hooks() {
    LessonDownloadFlow::Hooks hooks;
    hooks.post = [this](unsigned m) { m_posted.Post(m); };
    hooks.setState = [this](int s) { m_states.push_back(s); };
    hooks.report = [this](int r) { m_reports.push_back(r); };
    hooks.importLessons = [this] { return ++m_imports; };
    hooks.failed = [this](LessonDownloadFlow::Failure f) { m_failures.push_back(f); };
    return hooks;
  }
};

TEST_F(FlowTest, SignedInstallerRunsWithTheContractAndItsRepliesFinishTheDialog) {
  const long hwnd = 70001;
  const std::string installer = Installer(hwnd);
  FtpScript script;
  script.files = {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "a/f.sh")}};
  ScriptedFtpPeer peer(script);
  LessonDownloadFlow flow(ConfigFor(hwnd), Hooks());
  flow.StartDownload(L"ftp://" + Wide(peer.Host()) + L"/a/f.sh");
  EXPECT_EQ(flow.GetLessonPath(), L"a/f.sh");
  ASSERT_TRUE(m_posted.PumpUntil(flow, [&] { return flow.GetState() == 4; }, 30));
  EXPECT_EQ(m_states, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(m_reports, (std::vector<int>{1, 2}));
  EXPECT_EQ(m_imports, 1);
  EXPECT_TRUE(m_failures.empty());
  std::ifstream note(m_dir / "installer-ran.txt");
  std::string parameters, folder;
  std::getline(note, parameters);
  std::getline(note, folder);
  EXPECT_EQ(parameters, "70001;32812");
  EXPECT_EQ(folder, fs::canonical(m_dir / "program").string());
}

TEST_F(FlowTest, TamperedOrUnsignedInstallersAreNeverStarted) {
  const long hwnd = 70002;
  const std::string installer = Installer(hwnd);
  for (bool signedButTampered : {true, false}) {
    SCOPED_TRACE(signedButTampered ? "tampered" : "unsigned");
    m_states.clear();
    m_failures.clear();
    FtpScript script;
    script.files = {{"f.sh", installer + "echo more\n"}};
    if (signedButTampered) script.files["f.sh.sig"] = m_key.Sign(installer, "f.sh");
    ScriptedFtpPeer peer(script);
    LessonDownloadFlow flow(ConfigFor(hwnd), Hooks());
    flow.StartDownload(L"FTP://" + Wide(peer.Host()) + L"/f.sh");
    ASSERT_TRUE(m_posted.PumpUntil(flow, [&] { return !m_failures.empty(); }, 30));
    EXPECT_EQ(m_failures, std::vector<LessonDownloadFlow::Failure>{LessonDownloadFlow::Failure::Untrusted});
    EXPECT_EQ(flow.GetState(), 2);
    EXPECT_FALSE(flow.InstallerStarted());
    EXPECT_FALSE(fs::exists(m_dir / "installer-ran.txt"));
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir / "download")) files += !entry.is_directory();
    EXPECT_EQ(files, 0u);
  }
}

TEST_F(FlowTest, WithoutFtpTheDownloadFoldersFileIsCheckedToo) {
  const long hwnd = 70003;
  const std::string installer = Installer(hwnd);
  std::ofstream(m_dir / "download" / "f.sh", std::ios::binary) << installer;
  auto config = ConfigFor(hwnd);
  config.ftpMode = false;
  {
    LessonDownloadFlow flow(config, Hooks());
    flow.StartDownload(L"ftp://host/a/f.sh");
    ASSERT_TRUE(m_posted.PumpUntil(flow, [&] { return !m_failures.empty(); }, 10));
    EXPECT_FALSE(flow.InstallerStarted());
    EXPECT_TRUE(m_reports.empty());
  }
  std::ofstream(m_dir / "download" / "f.sh.sig") << m_key.Sign(installer, "a/f.sh");
  m_failures.clear();
  LessonDownloadFlow flow(config, Hooks());
  flow.StartDownload(L"ftp://host/a/f.sh");
  ASSERT_TRUE(m_posted.PumpUntil(flow, [&] { return flow.GetState() == 4; }, 30));
  EXPECT_TRUE(m_failures.empty());
}

TEST_F(FlowTest, CancelDuringTheTransferStartsNothing) {
  FtpScript script;
  script.files = {{"f.sh", std::string(3000000, 'z')}};
  ScriptedFtpPeer peer(script);
  LessonDownloadFlow* current = nullptr;
  auto hooks = Hooks();
  hooks.progress.setPosition = [&](long p) {
    if (p > 0) current->Cancel();
  };
  LessonDownloadFlow flow(ConfigFor(70004), hooks);
  current = &flow;
  flow.StartDownload(L"ftp://" + Wide(peer.Host()) + L"/f.sh");
  EXPECT_FALSE(m_posted.PumpUntil(flow, [&] { return flow.GetState() >= 2; }, 3));
  EXPECT_EQ(flow.GetState(), 1);
  EXPECT_FALSE(flow.InstallerStarted());
}

}  // namespace
