#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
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

// The plain files below a folder, at any depth.
size_t FilesBelow(const fs::path& folder) {
  size_t n = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) ++n;
  return n;
}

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
  script.files = {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "a/b/f.sh")}};
  ScriptedFtpPeer peer(script);
  std::vector<Outcome> told;
  {
    LessonDownloadJob job(SettingsFor(peer, "a/b/f.sh"), {{}, {}, {}, [&](Outcome o) { told.push_back(o); }});
    job.Start();
    ASSERT_TRUE(job.Wait(30000));
    EXPECT_EQ(job.GetOutcome(), Outcome::Fetched);
    // In a folder of this download's own inside the download folder, open to this user only.
    const fs::path local = job.LocalFile();
    EXPECT_EQ(local.filename(), "f.sh");
    EXPECT_EQ(local.parent_path().parent_path(), m_dir);
    EXPECT_EQ(fs::status(local.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(ReadFile(local), installer);
    FileHandle kept = job.TakeInstaller();
    ASSERT_GE(kept.Get(), 0);
    char head[10] = {};
    EXPECT_EQ(::pread(kept.Get(), head, 9, 0), 9);
    EXPECT_STREQ(head, "#!/bin/sh");
  }
  EXPECT_EQ(told, std::vector<Outcome>{Outcome::Fetched});
  // The private folder goes with the job.
  EXPECT_TRUE(fs::is_empty(m_dir));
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
      {"tampered", {{"f.sh", installer + "echo tampered\n"}, {"f.sh.sig", m_key.Sign(installer, "f.sh")}}, true,
       Outcome::Untrusted},
      {"another lesson's", {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "g.sh")}}, true,
       Outcome::Untrusted},
      {"older than installed", {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "f.sh", 1)}}, true,
       Outcome::Untrusted},
      {"unsigned", {{"f.sh", installer}}, true, Outcome::Untrusted},
      {"no publisher key", {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "f.sh")}}, false,
       Outcome::Untrusted},
      {"missing file", {{"other", installer}}, true, Outcome::TransferFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FtpScript script;
    script.files = c.files;
    ScriptedFtpPeer peer(script);
    auto settings = SettingsFor(peer, "f.sh");
    settings.installedVersion = 1;
    if (std::string(c.name) == "older than installed") settings.installedVersion = 2;
    if (!c.withKey) settings.publisherKey.clear();
    {
      LessonDownloadJob job(settings, {});
      job.Start();
      ASSERT_TRUE(job.Wait(30000));
      EXPECT_EQ(job.GetOutcome(), c.expected);
      EXPECT_EQ(FilesBelow(m_dir), 0u);
    }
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
  EXPECT_EQ(FilesBelow(m_dir), 0u);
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
  FileHandle fd = OpenPlainFile(installer.string());
  ASSERT_TRUE(process.Start(fd.Get(), "install.sh", 4242, m_dir.string(), [&](unsigned m) {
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

TEST_F(DownloadFolder, AFileSwappedInAfterTheCheckIsNotWhatRuns) {
  const fs::path installer = m_dir / "install.sh";
  const fs::path ran = m_dir / "ran.txt";
  std::ofstream(installer) << "#!/bin/sh\necho checked > '" << ran.string() << "'\n";
  FileHandle checked = OpenPlainFile(installer.string());
  ASSERT_GE(checked.Get(), 0);
  // After the check, another file takes the installer's name.
  const fs::path other = m_dir / "other.sh";
  std::ofstream(other) << "#!/bin/sh\necho swapped > '" << ran.string() << "'\n";
  fs::permissions(other, fs::perms::owner_all);
  fs::rename(other, installer);
  InstallerProcess process;
  ASSERT_TRUE(process.Start(checked.Get(), "install.sh", 1, "", {}));
  ASSERT_TRUE(process.WaitForExit(20000));
  EXPECT_EQ(ReadFile(ran), "checked\n");
}

// The old predictable places of the download, taken beforehand by another user of the machine.
class PlantedDownloadFolder : public DownloadFolder {
 protected:
  void SetUp() override {
    DownloadFolder::SetUp();
    const char* old = std::getenv("TMPDIR");
    m_hadTmp = old != nullptr;
    if (old) m_oldTmp = old;
    m_tmp = m_dir / "tmp";
    fs::create_directories(m_tmp);
    ::setenv("TMPDIR", m_tmp.c_str(), 1);
  }
  void TearDown() override {
    if (m_hadTmp)
      ::setenv("TMPDIR", m_oldTmp.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    DownloadFolder::TearDown();
  }
  // A link to a victim file at name, and a FIFO at name + ".sig".
  void Plant(const fs::path& folder, const fs::path& victim) {
    fs::create_symlink(victim, folder / "f.sh");
    ASSERT_EQ(::mkfifo((folder / "f.sh.sig").c_str(), 0666), 0);
  }

  fs::path m_tmp;
  bool m_hadTmp = false;
  std::string m_oldTmp;
};

TEST_F(PlantedDownloadFolder, APlantedLinkAndFifoAtTheOldNamesChangeNothing) {
  const std::string installer = "#!/bin/sh\necho installed\n";
  const fs::path victim = m_dir / "victim.txt";
  std::ofstream(victim) << "precious";
  Plant(m_tmp, victim);
  fs::create_directories(m_dir / "temp");
  Plant(m_dir / "temp", victim);
  // Without [Path] Temp (the temporary folder) and with it.
  for (const std::string& configured : {std::string(), (m_dir / "temp").string()}) {
    SCOPED_TRACE(configured);
    FtpScript script;
    script.files = {{"f.sh", installer}, {"f.sh.sig", m_key.Sign(installer, "f.sh")}};
    ScriptedFtpPeer peer(script);
    auto settings = SettingsFor(peer, "f.sh");
    settings.downloadFolder = configured;
    LessonDownloadJob job(settings, {});
    job.Start();
    ASSERT_TRUE(job.Wait(20000));
    EXPECT_EQ(job.GetOutcome(), Outcome::Fetched);
    const fs::path parent = fs::path(job.LocalFile()).parent_path();
    EXPECT_EQ(parent.parent_path(), configured.empty() ? m_tmp : fs::path(configured));
    EXPECT_EQ(ReadFile(job.LocalFile()), installer);
  }
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(m_tmp / "f.sh"));
  EXPECT_TRUE(fs::is_fifo(m_tmp / "f.sh.sig"));
}

// A server that stalls in each of the worker's waits: no wait outlives a cancel by a second.
TEST_F(DownloadFolder, ACancelEndsEveryStalledWaitWithinASecond) {
  struct Case {
    const char* name;
    FtpScript script;
  };
  FtpScript greeting;
  greeting.greeting = "220 " + std::string(200, 'x') + "\r\n";
  greeting.dripMs = 1000;
  greeting.dripGreeting = true;
  FtpScript data;
  data.files = {{"f.sh", std::string(200, 'd')}};
  data.dripMs = 1000;
  data.dripData = true;
  FtpScript noData;
  noData.files = {{"f.sh", "x"}};
  noData.connectData = false;
  FtpScript silentCwd;
  silentCwd.replies = {{"CWD", ""}};
  const Case cases[] = {{"dripped greeting", greeting}, {"dripped data", data}, {"no data connection", noData},
                        {"no reply", silentCwd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedFtpPeer peer(c.script);
    auto job = std::make_unique<LessonDownloadJob>(SettingsFor(peer, "a/f.sh"), LessonDownloadJob::Hooks{});
    job->Start();
    ::usleep(1500000);
    const auto cancelled = std::chrono::steady_clock::now();
    job->Cancel();
    job.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(1));
  }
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
    FileHandle fd = OpenPlainFile(script.string());
    ASSERT_TRUE(process.Start(fd.Get(), "silent.sh", 1, "", {}));
    EXPECT_FALSE(process.WaitForExit(200));
    EXPECT_TRUE(process.IsRunning());
  }
  fs::remove(script);
}

}  // namespace
