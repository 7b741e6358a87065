#include "framework/base/Trace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class TraceTest : public testing::Test {
 protected:
  void SetUp() override {
    plat::SetTraceResponder([this](plat::TraceChannel c, std::wstring_view text) {
      m_channels.push_back(c);
      m_lines.emplace_back(text);
    });
  }
  void TearDown() override { plat::SetTraceResponder({}); }
  std::vector<plat::TraceChannel> m_channels;
  std::vector<std::wstring> m_lines;
};

TEST_F(TraceTest, FormatsWithThePlatformRulesOnTheirChannels) {
  Trace(L"TSound: %s id %d\n", std::wstring(L"intro"), 7);
  TraceError(L"ERROR: %S Code %x\n", "failed", 0x80004005u);
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0], L"TSound: intro id 7\n");
  EXPECT_EQ(m_lines[1], L"ERROR: failed Code 80004005\n");
  EXPECT_EQ(m_channels[0], plat::TraceChannel::Normal);
  EXPECT_EQ(m_channels[1], plat::TraceChannel::Error);
}

TEST_F(TraceTest, LongLinesAreCutTo511CharactersAndKeptWhole) {
  const std::wstring long300(300, L'x');
  Trace(L"%s", long300);  // beyond the old 255-character limit, still carried
  Trace(L"%s%s", long300, long300);
  ASSERT_EQ(m_lines.size(), 2u);
  EXPECT_EQ(m_lines[0], long300);
  EXPECT_EQ(m_lines[1], std::wstring(kTraceLineMax, L'x'));
}

TEST_F(TraceTest, MissingArgumentsShowTheMarker) {
  Trace(L"BQUE: %d of %d\n", 1);
  ASSERT_EQ(m_lines.size(), 1u);
  EXPECT_EQ(m_lines[0], L"BQUE: 1 of (?)\n");
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A trace file gets the lines while it is the sink; once the sink is off, neither that file
// nor the standard streams get anything.
TEST(TraceOff, WritesNothingWithoutASink) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orv-trace-off-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(file);
  plat::ConfigureTrace(file.string());
  ASSERT_TRUE(plat::TraceEnabled());
  Trace(L"first %d\n", 1);
  EXPECT_EQ(FileText(file), "first 1\n");

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  plat::ConfigureTrace("");
  const bool enabled = plat::TraceEnabled();
  Trace(L"nothing %d\n", 2);
  TraceError(L"nothing\n");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(enabled);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  EXPECT_EQ(FileText(file), "first 1\n");
  std::filesystem::remove(file);
}

// A line cut to its limit loses its own break; in the file it still ends its line, so the
// next call starts on a line of its own.
TEST(TraceFile, ACutLineStillEndsItsLine) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orv-trace-cut-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(file);
  plat::ConfigureTrace(file.string());
  const std::wstring long600(600, L'y');
  Trace(L"%s\n", long600);
  Trace(L"next %d", 2);
  plat::ConfigureTrace("");
  EXPECT_EQ(FileText(file), std::string(511, 'y') + "\nnext 2\n");
  std::filesystem::remove(file);
}

}  // namespace
