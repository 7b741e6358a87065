// The build's sample publisher (tools/publish-sample-lessons.sh) on a build folder of the
// test's own: one key made once and kept private, each pack published with its signed
// statement, and the runtime variables carrying the key that the download's check trusts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/download/InstallerCheck.h"
#include "app/download/PrivateFiles.h"
#include "download/DownloadFixture.h"
#include "framework/TestApp.h"
#include "framework/base/AppVariables.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::ReadFile;

// Builds a small pack for chapter 41 in a scratch folder, runs the publishing script on it and
// follows the result to the learner's side. The key written into the runtime variables must make
// CheckInstaller accept the installer with its statement, and running that installer must unpack
// the pack's files. The script runs twice on the same folder, so the second run meets the key and
// output of the first.
class SamplePublisherTest : public downloadtest::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    const fs::path pack = m_dir / "packs" / "import";
    fs::create_directories(pack / "chap41_html");
    fs::create_directories(pack / "chap41_movie");
    fs::create_directories(m_dir / "runtime" / "Data");
    std::ofstream(pack / "Chapter41.orv") << "chapter data";
    std::ofstream(pack / "chap41.trl") << "library";
    std::ofstream(pack / "chap41_html" / "intro.html") << "<p>The future</p>";
    std::ofstream(pack / "chap41_movie" / "CHAP41.MOV") << "movie";
  }
  // Returns the raw status from system(), where 0 means that the script ran and exited with 0.
  // Both output streams are discarded, so a failure shows only as a non-zero status.
  int Publish() const {
    return std::system(("bash '" + std::string(ORV_SOURCE_DIR) + "/tools/publish-sample-lessons.sh' '" + m_dir.string() +
                        "' > /dev/null 2>&1").c_str());
  }
  static std::wstring PublisherKeyOf(const fs::path& variables) {
    TestApp app;
    EXPECT_TRUE(app.GetAppVariables()->ParseFile(plat::ToWindowsPath(variables.string())));
    // The return type makes this a copy, so the text outlives the local app that parsed it.
    return GetAppString(L"LESSON_PUBLISHER_KEY");
  }
};

TEST_F(SamplePublisherTest, PublishedInstallersAreTrustedWithTheRuntimeKeyOnly) {
  ASSERT_EQ(Publish(), 0);
  const fs::path key = m_dir / "lesson-publisher" / "publisher.pem";
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds; 0600 is read and write for the
  // owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string keyText = ReadFile(key);

  const fs::path installer = m_dir / "lesson-server" / "Tuvora" / "41" / "orv41setup.sh";
  const std::string statement = ReadFile(installer.string() + ".sig");
  EXPECT_NE(statement.find("path 41/orv41setup.sh\nversion 1\n"), std::string::npos) << statement;
  const std::string runtimeKey = plat::ToUtf8(PublisherKeyOf(m_dir / "runtime" / "Data" / "interface.orv"));
  ASSERT_FALSE(runtimeKey.empty());
  FileHandle fd = OpenPlainFile(installer.string());
  // A failed open stops the test here, so the check below is not given a negative descriptor.
  ASSERT_GE(fd.Get(), 0);
  EXPECT_EQ(CheckInstaller(fd.Get(), statement, runtimeKey, {"41/orv41setup.sh", 0, 0}), InstallerTrust::Trusted);
  // The committed variables trust no key.
  EXPECT_EQ(PublisherKeyOf(fs::path(ORV_SOURCE_DIR) / "course" / "interface.orv"), L"");

  // A second run keeps the key; the installer carries only the chapter's own files.
  std::ofstream(m_dir / "packs" / "import" / "Chapter42.stray") << "x";
  ASSERT_EQ(Publish(), 0);
  EXPECT_EQ(ReadFile(key), keyText);
  const fs::path program = m_dir / "program";
  fs::create_directories(program);
  // The installer's files are looked for below the program folder, hence the cd first; with && the
  // installer does not run at all if the cd fails.
  ASSERT_EQ(std::system(("cd '" + program.string() + "' && ORV_REPLY_FD=1 sh '" + installer.string() +
                         "' '7;32812' > /dev/null").c_str()),
            0);
  std::vector<std::string> unpacked;
  for (const auto& entry : fs::recursive_directory_iterator(program / "Data" / "import"))
    if (entry.is_regular_file()) unpacked.push_back(fs::relative(entry.path(), program / "Data" / "import").string());
  // Directory iteration has no fixed order, so the paths are sorted by character code before
  // comparing. Capitals come first, which puts Chapter41.orv ahead of chap41.trl, and '.' sorts
  // before '_', which puts chap41.trl ahead of chap41_html.
  std::sort(unpacked.begin(), unpacked.end());
  EXPECT_EQ(unpacked, (std::vector<std::string>{"Chapter41.orv", "chap41.trl", "chap41_html/intro.html",
                                                "chap41_movie/CHAP41.MOV"}));
}

}  // namespace
