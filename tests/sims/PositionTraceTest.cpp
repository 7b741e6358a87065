// The Basic variant's timing checkpoints: error-channel lines "BSIMS: Pos <n> : <ms>", the
// milliseconds since the previous checkpoint of the process.
#include <gtest/gtest.h>

#include <cwchar>

#include "BasicFakes.h"
#include "QueueFixture.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/core/Clock.h"
#include "platform/core/TraceSink.h"
#include "sims/BasicSimsQueue.h"
#include "sims/CBasicSimsManager.h"
#include "sims/SimsLog.h"

namespace {

// Collects the checkpoint lines from the trace and checks which numbers appear and in what order.
// SetUp installs a responder that keeps the matching lines in m_positions, and Read parses them
// into numbers and values; both hold m_traceMutex. Read appends to the vectors it is given and
// leaves m_positions as it is, so a second call returns the earlier lines again. A test that wants
// only later checkpoints has to empty m_positions first.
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
  // Only the sign can be checked: the first value runs from whatever checkpoint the process passed
  // last, perhaps in another test.
  for (int v : values) EXPECT_GE(v, 0);
  // The queue was given &screen, and screen, declared later, is destroyed before basic, so the
  // queue is shut down while the window still exists.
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
  // values[0] depends on what ran before this test, so only the second is compared, and only from
  // below because a sleep may overrun.
  EXPECT_GE(values[1], 120);
}

// The hint of a state is timed (100), and in the single-field form once more for every response
// that names its own sound after "##" (101).
TEST_F(PositionTrace, TheHintIsTimedAndSoIsEachResponseNamingItsOwnSound) {
  const struct {
    std::wstring responses;
    std::vector<int> numbers;
  } cases[] = {
      {L"Yes\\nNo", {100}},
      {L"Yes##A1\\nNo\\nMaybe##A3", {100, 101, 101}},
      {L"Just this one##own", {100, 101}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::ToUtf8(c.responses));
    InfoManager info;
    basictest::BasicHost host;
    host.info = &info;
    host.window = &m_screen;
    basictest::FakeBasicQueue queue;
    SimFields state{{1, N(511)}, {5, N(2)}, {6, N(1)}, {7, N(1)}, {11, L"1"}, {12, L"Ctx"}, {24, L"1"},
                    {25, L"talk"}};
    info.GetChapterDataManager().GetObjectList(L"State")->AddTail(SimState(1, 0, 0, state));
    SimFields utter{{1, N(511)}, {3, N(1)}, {5, N(0)}, {6, N(180)}, {11, L"Line"}, {22, c.responses}};
    info.GetChapterDataManager().GetObjectList(L"Utter")->AddTail(MakeSimRecord<CDATACSimUTTER>(kUtterSignature, utter));
    CBasicSimsManager manager{host, queue};
    const SimsInitManager init{};
    ASSERT_GE(manager.InitSimsManager(&init), 0);
    {
      const std::lock_guard lock(m_traceMutex);
      // Drops what the set-up traced. The enclosing block releases the mutex before HandleCommand,
      // whose own checkpoints need it in the responder.
      m_positions.clear();
    }
    const int start = 1;
    ASSERT_EQ(manager.HandleCommand(&start), S_OK);
    std::vector<int> numbers, values;
    Read(numbers, values);
    // Leaves out the checkpoints below 100, such as a queue's 50 to 56. values is not filtered, so
    // the two vectors no longer match by index.
    std::erase_if(numbers, [](int n) { return n < 100; });
    EXPECT_EQ(numbers, c.numbers);
    manager.ShutDown();
  }
}

}  // namespace
