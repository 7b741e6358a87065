// Font files mapped once and shared by the faces opened from them.
#include "platform/draw/FontFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace plat {
namespace {

// Gives each test a folder of its own on disk, since FontFile opens real paths. The process id
// keeps parallel runs apart.
class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("orv-fontfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::filesystem::path m_folder;
};

TEST_F(FontFileTest, GivesTheFileBytesAndOneMappingWhileHeld) {
  // The explicit length of 26 is needed because the text contains zero bytes, at which a plain
  // literal would end.
  const std::string bytes("\x00\x01\x00\x00 seven bytes and more\xff", 26);
  const std::string path = Write("a.ttf", bytes);
  const auto first = FontFile::Open(path);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->Size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->Bytes()), first->Size()), bytes);
  // While the first pointer is held, opening the same path must return the same object, not merely
  // equal bytes.
  EXPECT_EQ(FontFile::Open(path), first);
}

TEST_F(FontFileTest, AReleasedFileIsMappedAfreshWithWhatItHoldsThen) {
  const std::string path = Write("b.ttf", "first");
  // The returned pointer is a temporary that dies with this statement. An expired weak pointer
  // shows that nothing else keeps the file alive, so the next Open has to read the new contents.
  std::weak_ptr<const FontFile> released = FontFile::Open(path);
  EXPECT_TRUE(released.expired());
  Write("b.ttf", "second text");
  const auto again = FontFile::Open(path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(again->Bytes()), again->Size()), "second text");
}

TEST_F(FontFileTest, AMissingOrEmptyFileGivesNothing) {
  EXPECT_EQ(FontFile::Open((m_folder / "absent.ttf").string()), nullptr);
  EXPECT_EQ(FontFile::Open(Write("empty.ttf", "")), nullptr);
  // A folder exists but is not a font file, and gives null as well.
  EXPECT_EQ(FontFile::Open(m_folder.string()), nullptr);
}

}  // namespace
}  // namespace plat
