#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/download/InstallerCheck.h"
#include "download/DownloadFixture.h"
#include "download/SigningKey.h"

namespace {

namespace fs = std::filesystem;
using downloadtest::SigningKey;

class InstallerCheckFolder : public downloadtest::ScratchFolderTest {};

TEST_F(InstallerCheckFolder, OnlyTheRightPublishersSignatureOfTheseBytesIsTrusted) {
  SigningKey publisher;
  SigningKey other;
  ASSERT_EQ(publisher.PublicKey().size(), 44u);
  const fs::path& dir = m_dir;
  const std::string file = (dir / "lesson.sh").string();
  const std::string sig = file + ".sig";
  const std::string bytes = "#!/bin/sh\necho lesson\n";
  const std::string good = publisher.Sign(bytes);
  ASSERT_EQ(good.size(), 88u);
  std::string shortSig;
  ASSERT_TRUE(DecodeBase64(good, &shortSig));
  shortSig.pop_back();
  struct Case {
    const char* name;
    std::string content;
    std::string signature;  // "<none>": no signature file
    std::string key;
    InstallerTrust expected;
  };
  const Case cases[] = {
      {"signed", bytes, good, publisher.PublicKey(), InstallerTrust::Trusted},
      {"signed, with a line end", bytes, good + "\n", publisher.PublicKey(), InstallerTrust::Trusted},
      {"tampered", bytes + " ", good, publisher.PublicKey(), InstallerTrust::BadSignature},
      {"another publisher", bytes, other.Sign(bytes), publisher.PublicKey(), InstallerTrust::BadSignature},
      {"no signature file", bytes, "<none>", publisher.PublicKey(), InstallerTrust::NoSignature},
      {"not base64", bytes, "!!not base64!!", publisher.PublicKey(), InstallerTrust::BadSignature},
      {"63 bytes", bytes, "", publisher.PublicKey(), InstallerTrust::BadSignature},
      {"no key", bytes, good, "", InstallerTrust::NoKey},
      {"key of 31 bytes", bytes, good, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==", InstallerTrust::BadKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.content;
    fs::remove(sig);
    if (c.signature != "<none>") {
      std::ofstream out(sig, std::ios::binary);
      if (std::string(c.name) == "63 bytes") {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string text;
        unsigned value = 0;
        int bits = 0;
        for (unsigned char b : shortSig) {
          value = (value << 8) | b;
          bits += 8;
          while (bits >= 6) text += alphabet[(value >> (bits -= 6)) & 63];
        }
        if (bits) text += alphabet[(value << (6 - bits)) & 63];
        out << text;
      } else {
        out << c.signature;
      }
    }
    EXPECT_EQ(CheckInstaller(file, sig, c.key), c.expected);
  }
  EXPECT_EQ(CheckInstaller((dir / "missing").string(), sig, publisher.PublicKey()), InstallerTrust::Unreadable);
}

TEST(InstallerCheck, Base64Table) {
  struct Case {
    const char* text;
    bool ok;
    const char* bytes;
  };
  const Case cases[] = {{"aGVsbG8=", true, "hello"}, {"aGVsbG8", true, "hello"}, {"aGVs\nbG8=", true, "hello"},
                        {"aGVsbG8=x", false, ""},    {"a*b", false, ""},        {"", true, ""}};
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(DecodeBase64(c.text, &bytes), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
}

}  // namespace
