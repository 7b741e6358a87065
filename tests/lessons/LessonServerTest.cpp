// The sample lesson server and installer as the program meets them: the catalogue pages and
// the lesson catalogue over HTTP, status reports, and a lesson installer made by
// tools/make-lesson-installer.sh, signed by tools/sign-lesson-installer.sh, fetched over FTP,
// checked and started by the download code, unpacking its pack into Data/import.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "SampleLessonServer.h"
#include "app/download/InstallerProcess.h"
#include "app/download/LessonDownloadJob.h"
#include "app/download/StatusReport.h"
#include "app/lessons/HttpDownload.h"
#include "download/DownloadFixture.h"
#include "download/SigningKey.h"
#include "platform/core/Text.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::ReadFile;

// The whole answer (status line, headers, body) to one GET, the connection closed by the server.
std::string RawGet(int port, const std::string& path) {
  // Uses a bare socket so that the path reaches the server exactly as written, with ".." or "%2e"
  // neither resolved nor decoded on the way.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Five seconds for each receive, so a server that stays silent fails the test instead of hanging
  // it.
  timeval limit{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // Stays empty when the connection fails, and the callers' checks for a status line then fail
  // too.
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), 0);
    char buffer[4096];
    // Reads until recv gives 0, when the server has closed, or a negative value on an error or
    // timeout. Whatever arrived before that is returned.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return answer;
}

// Gives each test a scratch folder holding a lesson pack, the installer built from it, its
// signature, an empty program folder and a running server. The tests then fetch through the server
// and compare what comes out with what was put in. A test may alter the installer or its signature
// after SetUp, since the job fetches them only once it is started.
class LessonServerTest : public downloadtest::ScratchFolderTest {
 protected:
  // The window number handed to the installer process. No window is made here: the replies come
  // back through a callback.
  static constexpr long kWindow = 4242;

  void SetUp() override {
    ScratchFolderTest::SetUp();
    // A small pack in the download form and its installer, published as lesson 41.
    m_pack = m_dir / "pack";
    fs::create_directories(m_pack / "chap41_html");
    // Kept in the fixture so that the unpacked file can be compared byte for byte at the end.
    m_data = downloadtest::Bytes(70000);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the script packs it.
    std::ofstream(m_pack / "Chapter41.orv", std::ios::binary) << m_data;
    std::ofstream(m_pack / "chap41_html" / "intro.html") << "<p>The future</p>\n";
    // The lesson lies under "Tuvora/41", while the settings and catalogue links call it
    // "41/orv41setup.sh", without the outer folder.
    const fs::path folder = m_dir / "ftp" / "Tuvora" / "41";
    fs::create_directories(folder);
    m_installer = folder / "orv41setup.sh";
    const std::string make = "sh '" + std::string(ORV_SOURCE_DIR) + "/tools/make-lesson-installer.sh' '" +
                             m_pack.string() + "' '" + m_installer.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // Has to follow the script, because the signature is made from the finished installer's bytes
    // along with its lesson path. It lies beside the installer under the same name plus ".sig".
    std::ofstream(m_installer.string() + ".sig") << m_key.Sign(ReadFile(m_installer), "41/orv41setup.sh", 1);
    m_program = m_dir / "program";
    fs::create_directories(m_program);
    // Started last, once the files it serves are in place.
    m_server = std::make_unique<lessontest::SampleLessonServer>((m_dir / "ftp").string(), (m_dir / "reports").string());
    ASSERT_TRUE(m_server->Ready()) << "the sample lesson server did not start (pyftpdlib comes with scripts/setup.sh)";
  }
  void TearDown() override {
    // The server works on folders under m_dir, so it is stopped before the base class tears down.
    m_server.reset();
    ScratchFolderTest::TearDown();
  }

  // Needs the running server, whose port is known only after it has started. The public key is the
  // partner of the key SetUp signed with.
  LessonDownloadJob::Settings Settings() const {
    LessonDownloadJob::Settings settings;
    settings.host = "127.0.0.1:" + std::to_string(m_server->FtpPort());
    settings.lessonPath = "41/orv41setup.sh";
    settings.downloadFolder = m_dir.string();
    settings.publisherKey = m_key.PublicKey();
    settings.statusFormat = L"%d of %d";
    return settings;
  }
  std::string Http() const { return "http://127.0.0.1:" + std::to_string(m_server->HttpPort()); }

  downloadtest::SigningKey m_key;
  fs::path m_pack, m_installer, m_program;
  std::string m_data;
  std::unique_ptr<lessontest::SampleLessonServer> m_server;
};

TEST_F(LessonServerTest, CataloguePagesCatalogueAndReports) {
  // The catalogue page as the download screen asks for it, with the FTP links to this server.
  const std::string page = RawGet(m_server->HttpPort(), "/Tuvora/Catalog.asp?ClientID=x&SignInName=Sam&ProgramID=QZEN&Version=9.0");
  // rfind with position 0 looks only at the very start, so this means "begins with" and not
  // "contains".
  EXPECT_EQ(page.rfind("HTTP/1.0 200", 0), 0u) << page.substr(0, 80);
  EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
  const std::string link = "FTP=FTP://127.0.0.1:" + std::to_string(m_server->FtpPort()) + "/41/orv41setup.sh";
  EXPECT_NE(page.find(link), std::string::npos);
  // The links have to carry the port of this running server, and one with port 8621 would lead
  // elsewhere.
  EXPECT_EQ(page.find("127.0.0.1:8621"), std::string::npos);
  EXPECT_NE(page.find("catalog2.html"), std::string::npos);
  EXPECT_NE(RawGet(m_server->HttpPort(), "/Tuvora/catalog2.html").find(link), std::string::npos);

  // The lesson catalogue through the program's own fetch, whatever the query.
  const fs::path ini = m_dir / "CompleteLessons.ini";
  EXPECT_EQ(HttpDownloadToFile(plat::FromUtf8(Http() + "/CompleteLessons.ini?check=1&sku=QZ&build=1"),
                               plat::FromUtf8(ini.string()), L"Accept: Application/*"),
            kHttpOk);
  // The catalogue arrives unchanged, compared with the copy in the source tree.
  EXPECT_EQ(ReadFile(ini), ReadFile(fs::path(ORV_SOURCE_DIR) / "course/server/CompleteLessons.ini"));

  // Nothing outside the page folder, nothing unknown.
  for (const char* path : {"/nothing.html", "/../CMakeLists.txt", "/Tuvora/../../CMakeLists.txt", "/a/b/catalog.html",
                           "/%2e%2e/CMakeLists.txt", "/Tuvora/"}) {
    // The list tries a plain "..", the same dots percent-encoded, a climb from inside a real
    // folder, and a folder with no file name.
    EXPECT_EQ(RawGet(m_server->HttpPort(), path).rfind("HTTP/1.0 404", 0), 0u) << path;
  }
  // The server's status code is returned as it is, so a caller can tell a missing file from other
  // failures.
  EXPECT_EQ(HttpDownloadToFile(plat::FromUtf8(Http() + "/nothing.ini"), plat::FromUtf8(ini.string()), L""), 404);

  // A status report is answered and recorded as sent.
  const std::string report = BuildStatusReportPath("id-1", "Anne & Marie #2", "41/orv41setup.sh", 2);
  EXPECT_TRUE(SendStatusReport("127.0.0.1:" + std::to_string(m_server->HttpPort()), report));
  // The name in the report holds a space, '&' and '#', which would split or cut short a query if
  // sent raw. The record has to equal the part of the built path after '?'.
  EXPECT_EQ(ReadFile(m_dir / "reports"), report.substr(report.find('?') + 1) + "\n");
}

TEST_F(LessonServerTest, TheSignedInstallerIsFetchedCheckedStartedAndUnpacks) {
  LessonDownloadJob job(Settings(), {});
  job.Start();
  ASSERT_TRUE(job.Wait(30000));
  ASSERT_EQ(job.GetOutcome(), LessonDownloadJob::Outcome::Fetched);
  EXPECT_EQ(job.GetTrust(), InstallerTrust::Trusted);
  // Ownership of the open file passes to the test, and the installer is started from this handle
  // and not from a path.
  FileHandle installer = job.TakeInstaller();

  // Declared before the process so that they outlive it: the callback holds both by reference, and
  // the lock allows for it running on another thread.
  std::mutex mutex;
  std::vector<unsigned> replies;
  InstallerProcess process;
  ASSERT_TRUE(process.Start(installer.Get(), "orv41setup.sh", kWindow, m_program.string(), [&](unsigned message) {
    std::lock_guard lock(mutex);
    replies.push_back(message);
  }));
  // Waits for the exit before reading the replies and the unpacked files, which are complete only
  // then.
  ASSERT_TRUE(process.WaitForExit(30000));
  EXPECT_EQ(process.ExitStatus(), 0);
  {
    std::lock_guard lock(mutex);
    // Compares the whole list, so a missing, repeated or swapped reply fails.
    EXPECT_EQ(replies, (std::vector<unsigned>{InstallerProcess::kInstallDone, InstallerProcess::kComplete}));
  }
  EXPECT_EQ(ReadFile(m_program / "Data/import/Chapter41.orv"), m_data);
  EXPECT_EQ(ReadFile(m_program / "Data/import/chap41_html/intro.html"), "<p>The future</p>\n");
}

TEST_F(LessonServerTest, AChangedInstallerIsRefusedAndNothingRuns) {
  {
    // Appended after signing, so the signature no longer fits the bytes. The added line would
    // create "ran" if the script were ever run, which makes the later check for that file
    // meaningful.
    std::ofstream(m_installer, std::ios::app) << "touch '" << (m_dir / "ran").string() << "'\n";
  }
  LessonDownloadJob job(Settings(), {});
  job.Start();
  ASSERT_TRUE(job.Wait(30000));
  EXPECT_EQ(job.GetOutcome(), LessonDownloadJob::Outcome::Untrusted);
  EXPECT_EQ(job.GetTrust(), InstallerTrust::WrongDigest);
  // A negative descriptor means there is no installer to take: a refused file is not handed on.
  EXPECT_LT(job.TakeInstaller().Get(), 0);
  EXPECT_FALSE(fs::exists(m_dir / "ran"));
  EXPECT_FALSE(fs::exists(m_program / "Data"));

  // Another publisher's key trusts nothing either.
  downloadtest::SigningKey other;
  // Signed afresh over the changed installer, so the contents fit this signature and only the key
  // is wrong. That is why the result is BadSignature here and WrongDigest above.
  std::ofstream(m_installer.string() + ".sig") << other.Sign(ReadFile(m_installer), "41/orv41setup.sh", 1);
  LessonDownloadJob second(Settings(), {});
  second.Start();
  ASSERT_TRUE(second.Wait(30000));
  EXPECT_EQ(second.GetOutcome(), LessonDownloadJob::Outcome::Untrusted);
  EXPECT_EQ(second.GetTrust(), InstallerTrust::BadSignature);
}

TEST(LessonInstaller, RefusesAWrongArgumentOrNoReplyChannel) {
  const fs::path dir = downloadtest::TempPath("installer-arguments");
  fs::remove_all(dir);
  fs::create_directories(dir / "pack");
  std::ofstream(dir / "pack" / "Chapter41.orv") << "data";
  const std::string installer = (dir / "setup.sh").string();
  ASSERT_EQ(std::system(("sh '" + std::string(ORV_SOURCE_DIR) + "/tools/make-lesson-installer.sh' '" +
                         (dir / "pack").string() + "' '" + installer + "'").c_str()),
            0);
  // Each case spoils one thing. The first three have a usable channel but lack the second number,
  // hold a letter in the first, or leave the first empty. The last two have a good argument with
  // an empty channel or one that is not a plain number.
  const struct {
    const char* environment;
    const char* argument;
  } cases[] = {{"ORV_REPLY_FD=3", "4242"}, {"ORV_REPLY_FD=3", "42x;32812"}, {"ORV_REPLY_FD=3", ";32812"},
               {"ORV_REPLY_FD=", "4242;32812"}, {"ORV_REPLY_FD='3;rm'", "4242;32812"}};
  for (const auto& c : cases) {
    // Descriptor 3 is opened for the script, so the first three refusals come from the argument
    // and not from a closed channel. Running inside the scratch folder makes any unpacked Data
    // folder land where the check below looks.
    const std::string run = "cd '" + dir.string() + "' && " + c.environment + " sh '" + installer + "' '" +
                            c.argument + "' 3>/dev/null 2>/dev/null";
    EXPECT_NE(std::system(run.c_str()), 0) << c.argument;
  }
  // The refusal has to come before anything is unpacked.
  EXPECT_FALSE(fs::exists(dir / "Data"));
  // No pack folder: no installer.
  EXPECT_NE(std::system(("sh '" + std::string(ORV_SOURCE_DIR) + "/tools/make-lesson-installer.sh' '" +
                         (dir / "none").string() + "' '" + (dir / "x.sh").string() + "' 2>/dev/null").c_str()),
            0);
  EXPECT_FALSE(fs::exists(dir / "x.sh"));
  fs::remove_all(dir);
}

}  // namespace
