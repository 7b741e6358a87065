/*
 * Drives the process-wide trace sink through its file and callback outputs, and the string table
 * through register, load and unregister. The file tests configure the sink, write, turn it off and
 * then read the file back, so the comparison sees finished output. The sink outlives a single
 * test, which is why the fixture turns it off and removes the file after each one.
 */
#include "platform/core/TraceSink.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/StringTable.h"

namespace {

class TraceSinkTest : public testing::Test {
 protected:
  // The process id keeps test binaries running side by side off each other's file. Tests within
  // one process share the path.
  void SetUp() override { m_path = testing::TempDir() + "orv-trace-" + std::to_string(::getpid()) + ".txt"; }
  void TearDown() override {
    // Turned off before the file is removed. A leftover file would also leak into the next test,
    // because the sink appends.
    plat::ConfigureTrace("");
    std::remove(m_path.c_str());
  }
  std::string ReadFile() const {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string m_path;
};

TEST_F(TraceSinkTest, OffWritesNothing) {
  plat::ConfigureTrace("");
  EXPECT_FALSE(plat::TraceEnabled());
  plat::TraceWrite(plat::TraceChannel::Normal, L"lost\n");
}

TEST_F(TraceSinkTest, FileGetsWholeLinesFromManyThreads) {
  plat::ConfigureTrace(m_path);
  ASSERT_TRUE(plat::TraceEnabled());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // The text is unique for each thread and index, so the set below can count lines. The last
        // letter must arrive as the two UTF-8 bytes C3 A9.
        plat::TraceWrite(plat::TraceChannel::Normal, L"thread " + std::to_wstring(t) + L" line " + std::to_wstring(i) + L" \u00e9\n");
      }
    });
  }
  // Writers have to finish before the sink is turned off, or late lines would be lost.
  for (auto& th : threads) th.join();
  plat::ConfigureTrace("");
  std::istringstream lines(ReadFile());
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(line.starts_with("thread ") && line.ends_with(" \xc3\xa9")) << line;
    seen.insert(line);
  }
  // 4 threads times 200 lines. A lost line lowers the count, and a torn one fails the check on its
  // start and end.
  EXPECT_EQ(seen.size(), 800u);
}

TEST_F(TraceSinkTest, AppendsToAnExistingFile) {
  std::ofstream(m_path) << "before\n";
  plat::ConfigureTrace(m_path);
  plat::TraceWrite(plat::TraceChannel::Error, L"after\n");
  plat::ConfigureTrace("");
  EXPECT_EQ(ReadFile(), "before\nafter\n");
}

// Calls without a line break must not run together in the file: each text ends its line,
// one that has its own break gets no second, and an empty text writes nothing.
TEST_F(TraceSinkTest, EachCallEndsItsLine) {
  plat::ConfigureTrace(m_path);
  plat::TraceWrite(plat::TraceChannel::Normal, L"Assigning 8bit ASM Blitters");
  plat::TraceWrite(plat::TraceChannel::Normal, L"MMX Not Detected");
  plat::TraceWrite(plat::TraceChannel::Error, L"");
  plat::TraceWrite(plat::TraceChannel::Normal, L"TTextManager() initializing.\n");
  plat::TraceWrite(plat::TraceChannel::Error, L"two\nparts");
  plat::ConfigureTrace("");
  EXPECT_EQ(ReadFile(), "Assigning 8bit ASM Blitters\nMMX Not Detected\nTTextManager() initializing.\ntwo\nparts\n");
}

TEST_F(TraceSinkTest, UnopenableFileLeavesTheSinkOff) {
  plat::ConfigureTrace("/nonexistent-folder/trace.txt");
  EXPECT_FALSE(plat::TraceEnabled());
}

TEST_F(TraceSinkTest, ResponderReceivesChannelAndText) {
  std::vector<std::pair<plat::TraceChannel, std::wstring>> got;
  plat::SetTraceResponder([&](plat::TraceChannel c, std::wstring_view text) { got.emplace_back(c, text); });
  EXPECT_TRUE(plat::TraceEnabled());
  plat::TraceWrite(plat::TraceChannel::Error, L"bad");
  // The responder holds a reference to the local vector, so it must be removed before the test
  // returns.
  plat::SetTraceResponder({});
  EXPECT_FALSE(plat::TraceEnabled());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, plat::TraceChannel::Error);
  EXPECT_EQ(got[0].second, L"bad");
}

TEST(StringTable, RegisteredStringsLoadByIdAndMissingOnesLeaveTheOutput) {
  plat::RegisterString(61001, L"first");
  // Registering an id again replaces its text. Unregistering then removes the id altogether and
  // does not bring back the first text.
  plat::RegisterString(61001, L"second");
  std::wstring out = L"keep";
  EXPECT_TRUE(plat::LoadString(61001, out));
  EXPECT_EQ(out, L"second");
  plat::UnregisterString(61001);
  out = L"keep";
  EXPECT_FALSE(plat::LoadString(61001, out));
  EXPECT_EQ(out, L"keep");
}

}  // namespace
