// The Basic variant's timing checkpoints: error-channel lines "BSIMS: Pos <n> : <ms>", the
// milliseconds since the previous checkpoint of the process.
#include <gtest/gtest.h>

#include <cwchar>

#include "QueueFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/TraceSink.h"
#include "sims/BasicSimsQueue.h"
#include "sims/SimsLog.h"

namespace {

class PositionTrace : public QueueBench {
 public:
  void SetUp() override {
    QueueBench::SetUp();
    plat::SetTraceResponder([this](plat::TraceChannel channel, std::wstring_view line) {
      const std::lock_guard lock(m_traceMutex);
      if (line.find(L"BSIMS: Pos ") != std::wstring_view::npos)
        m_positions.push_back({channel, std::wstring(line)});
    });
  }
  // The checkpoint numbers seen, and their values.
  void Read(std::vector<int>& numbers, std::vector<int>& values) {
    const std::lock_guard lock(m_traceMutex);
    for (const auto& [channel, line] : m_positions) {
      EXPECT_EQ(channel, plat::TraceChannel::Error) << plat::ToUtf8(line);
      int number = -1;
      int value = -1;
      const auto at = line.find(L"BSIMS: Pos ");
      EXPECT_EQ(std::swscanf(line.c_str() + at, L"BSIMS: Pos %d : %d", &number, &value), 2) << plat::ToUtf8(line);
      numbers.push_back(number);
      values.push_back(value);
    }
  }
  std::vector<std::pair<plat::TraceChannel, std::wstring>> m_positions;
};

TEST_F(PositionTrace, TheBasicQueueTimesItsStartTheConversationQueueDoesNot) {
  Queue();  // the conversation queue starts without checkpoints
  std::vector<int> numbers, values;
  Read(numbers, values);
  EXPECT_TRUE(numbers.empty());
  BasicSimsQueue basic;
  QueueScreen screen;
  MakeScreen(screen);
  basic.InitQueue(&screen, {});
  Read(numbers, values);
  EXPECT_EQ(numbers, (std::vector<int>{50, 51, 52, 53, 54, 55, 56}));
  for (int v : values) EXPECT_GE(v, 0);
  basic.Shutdown();
  screen.DestroyWindow();
}

TEST_F(PositionTrace, ACheckpointCountsTheTimeSinceThePreviousOne) {
  SimsPositionTrace(1);
  plat::Sleep(120);
  SimsPositionTrace(2);
  std::vector<int> numbers, values;
  Read(numbers, values);
  ASSERT_EQ(numbers, (std::vector<int>{1, 2}));
  EXPECT_GE(values[1], 120);
}

}  // namespace
