/*
 * Checks how a downloaded installer is accepted or refused before it may run. Each case signs a
 * statement of path, version and digest with a test key, writes the installer to a scratch folder,
 * opens it and compares the verdict of CheckInstaller. The remaining tests cover what that check
 * rests on: opening and reading plain files, and decoding base64.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/download/InstallerCheck.h"
#include "app/download/PrivateFiles.h"
#include "download/DownloadFixture.h"
#include "download/SigningKey.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::SigningKey;

class InstallerCheckFolder : public downloadtest::ScratchFolderTest {};

// The statement with one line replaced, as a server could hand it back; the signature stays.
std::string WithLine(const std::string& statement, const std::string& prefix, const std::string& line) {
  // The leading line feed makes the prefix match only at the start of a line, and the 1 steps over
  // it. A prefix that is not found gives npos + 1, which is 0, and so replaces the first line;
  // callers therefore name a later line. The replaced line must end in a line feed.
  const size_t at = statement.find("\n" + prefix) + 1;
  const size_t end = statement.find('\n', at);
  return statement.substr(0, at) + line + statement.substr(end);
}

TEST_F(InstallerCheckFolder, TheStatementMustNameThisLessonAVersionNotBelowTheInstalledOneAndTheseBytes) {
  SigningKey publisher;
  SigningKey other;
  // A key of 32 bytes is 44 characters in base64: eleven groups of four, padding included.
  ASSERT_EQ(publisher.PublicKey().size(), 44u);
  const std::string file = (m_dir / "lesson.sh").string();
  const std::string bytes = "#!/bin/sh\necho lesson\n";
  const std::string path = "fr/a1/lesson.sh";
  const std::string good = publisher.Sign(bytes, path, 3);
  // Worked out beside the tool: the digest line is sha256sum's of the bytes.
  const std::string digest = downloadtest::Chomp(downloadtest::Capture(
      "printf '#!/bin/sh\\necho lesson\\n' | sha256sum | cut -c1-64"));
  // Pins the exact text in front of the signature, with its order of lines and final line feed.
  // The digest comes from a separate command, so an error in the signing helper cannot confirm
  // itself.
  ASSERT_EQ(good.substr(0, good.find("signature ")),
            "orvalis-lesson-installer 1\npath fr/a1/lesson.sh\nversion 3\nsha256 " + digest + "\n");
  // The form signed before: the digest alone.
  const std::string oldForm = publisher.SignText(std::string(digest)) + "\n";
  struct Case {
    const char* name;
    std::string content;
    std::string statement;
    std::string key;
    InstallerRequest request;
    InstallerTrust expected;
  };
  const std::string key = publisher.PublicKey();
  // The request holds the path, the version asked for and the version installed, with 0 for no
  // demand. Signed version 3 passes with 3 installed, while version 2 is older; version 5 fails
  // when 4 was asked for. In the edited path case the request is changed to match the edited line,
  // so the signature alone can give it away.
  const Case cases[] = {
      {"signed", bytes, good, key, {path, 0, 0}, InstallerTrust::Trusted},
      {"the version asked for", bytes, good, key, {path, 3, 2}, InstallerTrust::Trusted},
      {"the installed version again", bytes, good, key, {path, 0, 3}, InstallerTrust::Trusted},
      {"another lesson's installer", bytes, publisher.Sign(bytes, "fr/a1/other.sh", 3), key, {path, 0, 0},
       InstallerTrust::WrongLesson},
      {"a lesson path that only ends alike", bytes, publisher.Sign(bytes, "a1/lesson.sh", 3), key, {path, 0, 0},
       InstallerTrust::WrongLesson},
      {"older than the installed one", bytes, publisher.Sign(bytes, path, 2), key, {path, 0, 3},
       InstallerTrust::OlderVersion},
      {"not the version asked for", bytes, publisher.Sign(bytes, path, 5), key, {path, 4, 0},
       InstallerTrust::WrongVersion},
      {"tampered installer", bytes + " ", good, key, {path, 0, 0}, InstallerTrust::WrongDigest},
      {"path line edited", bytes, WithLine(good, "path ", "path fr/a1/other.sh"), key, {"fr/a1/other.sh", 0, 0},
       InstallerTrust::BadSignature},
      {"version line edited", bytes, WithLine(good, "version ", "version 9"), key, {path, 0, 0},
       InstallerTrust::BadSignature},
      {"another publisher", bytes, other.Sign(bytes, path, 3), key, {path, 0, 0}, InstallerTrust::BadSignature},
      {"the digest alone signed", bytes, oldForm, key, {path, 0, 0}, InstallerTrust::BadSignature},
      {"text after the signature", bytes, good + "extra\n", key, {path, 0, 0}, InstallerTrust::BadSignature},
      {"no statement", bytes, "", key, {path, 0, 0}, InstallerTrust::NoSignature},
      {"no key", bytes, good, "", {path, 0, 0}, InstallerTrust::NoKey},
      {"key of 31 bytes", bytes, good, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", {path, 0, 0},
       InstallerTrust::BadKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is opened for the check.
    std::ofstream(file, std::ios::binary) << c.content;
    FileHandle fd = OpenPlainFile(file);
    ASSERT_GE(fd.Get(), 0);
    // The check reads the installer from its start, wherever the descriptor stands.
    ::lseek(fd.Get(), 5, SEEK_SET);
    EXPECT_EQ(CheckInstaller(fd.Get(), c.statement, c.key, c.request), c.expected);
  }
  // The statement, key and request are the good ones, so the verdict comes from the descriptor
  // alone.
  EXPECT_EQ(CheckInstaller(-1, good, key, {path, 0, 0}), InstallerTrust::Unreadable);
}

TEST_F(InstallerCheckFolder, OnlyPlainFilesOpenAndNoLinkIsFollowed) {
  const fs::path target = m_dir / "target";
  std::ofstream(target) << "secret";
  fs::create_symlink(target, m_dir / "link");
  // Nobody writes to this pipe. An open that waited for a writer would hang the test, so the
  // refusal must come without blocking.
  ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(m_dir / "folder");
  std::string text;
  EXPECT_TRUE(ReadPlainFile(target.string(), 100, &text));
  EXPECT_EQ(text, "secret");
  // "secret" has six bytes. A file over the limit is refused, not cut to five.
  EXPECT_FALSE(ReadPlainFile(target.string(), 5, &text));
  for (const char* name : {"link", "fifo", "folder", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(OpenPlainFile((m_dir / name).string()).Get(), 0);
    EXPECT_FALSE(ReadPlainFile((m_dir / name).string(), 100, &text));
  }
}

TEST(InstallerCheck, Base64Table) {
  struct Case {
    const char* text;
    bool ok;
    const char* bytes;
  };
  // Padding may be missing and line feeds are skipped, but text after the padding or a character
  // outside the alphabet is refused. Empty text decodes to no bytes and counts as success.
  const Case cases[] = {{"aGVsbG8=", true, "hello"}, {"aGVsbG8", true, "hello"}, {"aGVs\nbG8=", true, "hello"},
                        {"aGVsbG8=x", false, ""},    {"a*b", false, ""},        {"", true, ""}};
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(DecodeBase64(c.text, &bytes), c.ok) << c.text;
    // On failure the output is not compared, so callers should not rely on what it holds.
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
}

}  // namespace
