#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/download/InstallerProcess.h"
#include "app/download/LessonDownloadJob.h"
#include "download/DownloadFixture.h"
#include "download/ScriptedFtpPeer.h"
#include "download/SigningKey.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::SigningKey;
using Outcome = LessonDownloadJob::Outcome;

using downloadtest::ReadFile;

class DownloadFolder : public downloadtest::ScratchFolderTest {
 protected:
  LessonDownloadJob::Settings SettingsFor(const ScriptedFtpPeer& peer, const std::string& path) {
    LessonDownloadJob::Settings settings;
    settings.host = peer.Host();
    settings.lessonPath = path;
    settings.downloadFolder = m_dir.string();
    settings.publisherKey = m_key.PublicKey();
    settings.statusFormat = L"%d of %d";
    return settings;
  }

  SigningKey m_key;
};

TEST(LessonAddress, SplitTable) {
  struct Case {
    std::wstring address, host, path;
  };
  const Case cases[] = {
      {L"ftp://H/a/b/f", L"H", L"a/b/f"},
      {L"FtP://files.example:2121/a/f.sh", L"files.example:2121", L"a/f.sh"},
      {L"ftp://nohostslash", L"ftp://nohostslash", L"server"},
      {L"http://H/a/b", L"http://H/a/b", L"server"},
      {L"ftp:/", L"ftp:/", L"server"},
  };
  for (const auto& c : cases) {
    std::wstring host, path;
    SplitLessonAddress(c.address, L"server", &host, &path);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(path, c.path);
  }
}

TEST(LessonAddress, OnlyPlainNamesAreSafe) {
  for (const char* good : {"f.sh", "a/b/f.sh", "Lesson 12/pack.sh"}) EXPECT_TRUE(IsSafeLessonPath(good)) << good;
  for (const char* bad : {"", "../f", "a/../f", "a//f", "a/", "/f", "a\\f", "c:f", "f\r\nDELE x", "a\tb", "."})
    EXPECT_FALSE(IsSafeLessonPath(bad)) << bad;
}

TEST_F(DownloadFolder, SignedInstallerIsFetchedThroughTheFoldersAndKept) {
  const std::string installer = "#!/bin/sh\necho installed\n";
  FtpScript script;
  script.files = {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer)}};
  ScriptedFtpPeer peer(script);
  std::vector<Outcome> told;
  {
    LessonDownloadJob job(SettingsFor(peer, "a/b/f.sh"), {{}, {}, {}, [&](Outcome o) { told.push_back(o); }});
    job.Start();
    ASSERT_TRUE(job.Wait(30000));
    EXPECT_EQ(job.GetOutcome(), Outcome::Fetched);
    EXPECT_EQ(job.LocalFile(), (m_dir / "f.sh").string());
  }
  EXPECT_EQ(told, std::vector<Outcome>{Outcome::Fetched});
  EXPECT_EQ(ReadFile(m_dir / "f.sh"), installer);
  std::vector<std::string> cwd, retr;
  for (const auto& command : peer.Commands()) {
    if (command.rfind("CWD ", 0) == 0) cwd.push_back(command.substr(4));
    if (command.rfind("RETR ", 0) == 0) retr.push_back(command.substr(5));
  }
  EXPECT_EQ(cwd, (std::vector<std::string>{"Tuvora", "a", "b"}));
  EXPECT_EQ(retr, (std::vector<std::string>{"f.sh", "f.sh.sig"}));
}

TEST_F(DownloadFolder, UntrustedOrFailedFetchesLeaveNothingBehind) {
  const std::string installer = "#!/bin/sh\necho installed\n";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    bool withKey;
    Outcome expected;
  };
  const Case cases[] = {
      {"tampered", {{"f.sh", installer + "echo tampered\n"}, {"f.sh.sig", m_key.Sign(installer)}}, true, Outcome::Untrusted},
      {"unsigned", {{"f.sh", installer}}, true, Outcome::Untrusted},
      {"no publisher key", {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer)}}, false, Outcome::Untrusted},
      {"missing file", {{"other", installer}}, true, Outcome::TransferFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FtpScript script;
    script.files = c.files;
    ScriptedFtpPeer peer(script);
    auto settings = SettingsFor(peer, "f.sh");
    if (!c.withKey) settings.publisherKey.clear();
    LessonDownloadJob job(settings, {});
    job.Start();
    ASSERT_TRUE(job.Wait(30000));
    EXPECT_EQ(job.GetOutcome(), c.expected);
    EXPECT_TRUE(fs::is_empty(m_dir));
  }
}

TEST_F(DownloadFolder, UnsafeNameFetchesNothing) {
  LessonDownloadJob::Settings settings;
  settings.host = "127.0.0.1:1";
  settings.lessonPath = "a/../../evil.sh";
  settings.downloadFolder = m_dir.string();
  LessonDownloadJob job(settings, {});
  job.Start();
  ASSERT_TRUE(job.Wait(10000));
  EXPECT_EQ(job.GetOutcome(), Outcome::UnsafeName);
}

TEST_F(DownloadFolder, CancelDuringTheTransferReportsNothingAndKeepsNothing) {
  FtpScript script;
  script.files = {{"f.sh", std::string(400000, 'x')}};
  ScriptedFtpPeer peer(script);
  std::atomic<int> told{0};
  LessonDownloadJob* current = nullptr;
  LessonDownloadJob job(SettingsFor(peer, "f.sh"),
                        {{nullptr, [&](long position) { if (position > 0) current->Cancel(); }, nullptr}, {}, {},
                         [&](Outcome) { ++told; }});
  current = &job;
  job.Start();
  ASSERT_TRUE(job.Wait(30000));
  EXPECT_EQ(job.GetOutcome(), Outcome::Cancelled);
  EXPECT_EQ(told.load(), 0);
  EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(DownloadFolder, DeletingTheJobDuringTheTransferEndsTheWorker) {
  FtpScript script;
  script.files = {{"f.sh", std::string(2000000, 'y')}};
  ScriptedFtpPeer peer(script);
  std::atomic<bool> transferring{false};
  auto job = std::make_unique<LessonDownloadJob>(
      SettingsFor(peer, "f.sh"), LessonDownloadJob::Hooks{{nullptr, [&](long p) { if (p > 0) transferring = true; }, nullptr}, {}, {}, {}});
  job->Start();
  for (int i = 0; i < 3000 && !transferring; ++i) ::usleep(10000);
  ASSERT_TRUE(transferring);
  job.reset();
  EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(DownloadFolder, TheInstallerGetsItsParametersAndOnlyItsOwnRepliesPass) {
  const fs::path installer = m_dir / "install.sh";
  const fs::path args = m_dir / "args.txt";
  std::ofstream(installer) << "#!/bin/sh\n"
                              "echo \"$#:$1\" > '" << args.string() << "'\n"
                              "pwd >> '" << args.string() << "'\n"
                              "echo '999 32812' > /proc/self/fd/$ORV_REPLY_FD\n"
                              "echo '4242 1234' > /proc/self/fd/$ORV_REPLY_FD\n"
                              "echo 'garbage' > /proc/self/fd/$ORV_REPLY_FD\n"
                              "echo '4242 32812' > /proc/self/fd/$ORV_REPLY_FD\n"
                              "echo '4242 32813' > /proc/self/fd/$ORV_REPLY_FD\n";
  std::mutex mutex;
  std::vector<unsigned> replies;
  InstallerProcess process;
  ASSERT_TRUE(process.Start(installer.string(), 4242, m_dir.string(), [&](unsigned m) {
    std::lock_guard lock(mutex);
    replies.push_back(m);
  }));
  ASSERT_TRUE(process.WaitForExit(20000));
  EXPECT_EQ(process.ExitStatus(), 0);
  EXPECT_EQ(ReadFile(args), "1:4242;32812\n" + fs::canonical(m_dir).string() + "\n");
  EXPECT_EQ(fs::status(installer).permissions() & fs::perms::all, fs::perms::owner_all);
  std::lock_guard lock(mutex);
  EXPECT_EQ(replies, (std::vector<unsigned>{32812, 32813}));
}

TEST(InstallerReply, ParseTable) {
  struct Case {
    const char* line;
    unsigned expected;
  };
  const Case cases[] = {{"77 32812", 32812}, {"77 32813", 32813}, {"77 32813\r", 32813}, {"78 32812", 0},
                        {"77 32814", 0},     {"77", 0},           {"x 32812", 0},        {"77 32812 x", 0}};
  for (const auto& c : cases) EXPECT_EQ(InstallerProcess::ParseReply(c.line, 77), c.expected) << c.line;
}

TEST(InstallerReply, AnInstallerThatNeverRepliesIsEndedWithItsOwner) {
  const fs::path script = downloadtest::TempPath("silent.sh");
  std::ofstream(script) << "#!/bin/sh\nexec sleep 30\n";
  {
    InstallerProcess process;
    ASSERT_TRUE(process.Start(script.string(), 1, "", {}));
    EXPECT_FALSE(process.WaitForExit(200));
    EXPECT_TRUE(process.IsRunning());
  }
  fs::remove(script);
}

}  // namespace
