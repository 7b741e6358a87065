// The basic words drill on a host that records what the drill asks of the screen: a fake clock
// for the one-shot next-row timer, a word list with item ids, sounds and a record control whose
// events the test delivers in the order the screen would post them.
#include "screens/essentials/BasicVocDrill.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FakeHost : public CBasicVocDrillHost {
 public:
  std::vector<int> itemIds;  // one per row; 0 = a word row
  std::vector<std::pair<int, bool>> selections;
  std::wstring label;
  bool labelWindowText = false;
  bool recordEnabled = true;
  bool listLocked = false;
  int recordingsStarted = 0;
  int recordingsStopped = 0;
  int stopAlls = 0;
  int phrasesSet = 0;
  std::vector<std::wstring> feedback;
  int feedbackReleased = 0;
  bool recordControl = true;
  bool programEnds = false;
  bool timerFails = false;
  std::function<void()> duringPump;

  // The fake clock and its one pending timer.
  unsigned now = 0;
  unsigned nextId = 7;
  unsigned timerId = 0, timerDue = 0, timerNumber = 0, timerDelay = 0;
  std::vector<unsigned> killed;

  int RowCount() override { return static_cast<int>(itemIds.size()); }
  int RowItemId(int row) override { return itemIds.at(static_cast<std::size_t>(row)); }
  void SelectRow(int row, bool play) override { selections.emplace_back(row, play); }
  void SetDrillLabel(std::wstring_view variable, bool windowText) override {
    label = variable;
    labelWindowText = windowText;
  }
  void EnableRecordControl(bool enable) override { recordEnabled = enable; }
  void LockList(bool lock) override { listLocked = lock; }
  void SetPhraseOfCurrentWord() override { ++phrasesSet; }
  void StopRecording() override { ++recordingsStopped; }
  void StopAllSounds() override { ++stopAlls; }
  bool PumpPendingMessages() override {
    if (duringPump) {
      auto f = std::move(duringPump);
      duringPump = nullptr;
      f();
    }
    return !programEnds;
  }
  bool HasRecordControl() override { return recordControl; }
  void StartRecording() override { ++recordingsStarted; }
  void PlayFeedback(std::wstring_view name) override { feedback.emplace_back(name); }
  void ReleaseFeedback() override { ++feedbackReleased; }
  unsigned StartOneShotTimer(unsigned delayMs, unsigned number) override {
    if (timerFails) return 0;
    timerId = nextId++;
    timerDelay = delayMs;
    timerDue = now + delayMs;
    timerNumber = number;
    return timerId;
  }
  void KillTimer(unsigned id) override {
    killed.push_back(id);
    if (id == timerId) timerId = 0;
  }
  // Moves the clock; a due timer posts its next-row message, which the drill handles.
  void Advance(unsigned ms, CBasicVocDrill& drill) {
    now += ms;
    if (timerId != 0 && now >= timerDue) {
      timerId = 0;
      drill.OnNext(timerNumber);
    }
  }
  int LastSelectedRow() const { return selections.empty() ? -1 : selections.back().first; }
};

class BasicVocDrillTest : public testing::Test {
 protected:
  FakeHost host;
  CBasicVocDrill drill{host};

  // One whole row: the word ends, the learner is recorded, the score is judged, the feedback ends
  // and a second later the next row starts.
  void RunRow(int score) {
    drill.OnWordSoundDone();
    drill.OnScore(score);
    drill.OnFeedbackSoundEnded();
    host.Advance(1000, drill);
  }
};

TEST_F(BasicVocDrillTest, StartLocksTheScreenAndPlaysTheFirstWord) {
  host.itemIds = {0, 0, 0};
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  EXPECT_TRUE(drill.Running());
  EXPECT_EQ(host.label, L"BUTTON_STOP");
  EXPECT_FALSE(host.recordEnabled);
  EXPECT_TRUE(host.listLocked);
  // Row 0 selected silently first, then again with its sound.
  ASSERT_EQ(host.selections.size(), 2u);
  EXPECT_EQ(host.selections[0], std::make_pair(0, false));
  EXPECT_EQ(host.selections[1], std::make_pair(0, true));
  EXPECT_EQ(drill.Position(), 1);
  EXPECT_EQ(host.recordingsStarted, 0);

  // Only the word sound's stop (status 6) while running is posted.
  EXPECT_TRUE(drill.ShouldPostWordEnd(6));
  EXPECT_FALSE(drill.ShouldPostWordEnd(1));
  EXPECT_EQ(drill.OnWordSoundDone(), 0);
  EXPECT_EQ(host.phrasesSet, 1);
  EXPECT_EQ(host.stopAlls, 1);
  EXPECT_EQ(host.recordingsStarted, 1);
}

TEST_F(BasicVocDrillTest, ScoreSelectsTheFeedbackSound) {
  struct Case {
    int score;
    const wchar_t* sound;
  };
  const Case cases[] = {{0, L"SND_EX_WRONG"}, {50, L"SND_EX_WRONG"}, {51, L"SND_EX_CORRECT"}, {100, L"SND_EX_CORRECT"}};
  host.itemIds = {0};
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  for (const Case& c : cases) {
    host.feedback.clear();
    EXPECT_EQ(drill.OnScore(c.score), 1);
    ASSERT_EQ(host.feedback.size(), 1u) << c.score;
    EXPECT_EQ(host.feedback[0], c.sound) << c.score;
  }
}

TEST_F(BasicVocDrillTest, NextRowComesASecondAfterTheFeedbackHasEnded) {
  host.itemIds = {0, 0};
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  drill.OnWordSoundDone();
  drill.OnScore(80);
  // The feedback plays for a while; no timer runs until it has ended.
  host.Advance(1500, drill);
  EXPECT_EQ(host.timerId, 0u);
  EXPECT_EQ(host.LastSelectedRow(), 0);
  drill.OnFeedbackSoundEnded();
  EXPECT_EQ(host.timerDelay, 1000u);
  host.Advance(999, drill);
  EXPECT_EQ(host.LastSelectedRow(), 0);
  host.Advance(1, drill);
  EXPECT_EQ(host.selections.back(), std::make_pair(1, true));
  EXPECT_FALSE(host.recordEnabled);
  EXPECT_EQ(drill.TimerId(), 0u);
}

TEST_F(BasicVocDrillTest, EndsSilentlyAfterTheLastRowPassingOverNonWordRows) {
  host.itemIds = {0, 5, 0};
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  RunRow(90);
  EXPECT_EQ(host.selections.back(), std::make_pair(2, true));  // row 1 is not a word row
  RunRow(10);
  EXPECT_FALSE(drill.Running());
  EXPECT_EQ(host.label, L"BUTTON_DRILL");
  EXPECT_FALSE(host.labelWindowText);
  EXPECT_TRUE(host.recordEnabled);
  EXPECT_FALSE(host.listLocked);
  EXPECT_EQ(host.selections.back(), std::make_pair(0, false));
  EXPECT_EQ(host.feedback.size(), 2u);  // nothing played at the end
}

TEST_F(BasicVocDrillTest, StoppingCases) {
  enum How { kDrillAgain, kNavigation, kLeave, kPlayModel, kEmptyList };
  struct Case {
    const char* name;
    How how;
    bool runningAfter;
    bool rowZeroAfter;  // the last selection is row 0 without sound
    bool windowText;
  };
  const Case cases[] = {
      {"Drill pressed again", kDrillAgain, false, true, false},
      {"a topic chosen (navigation)", kNavigation, false, false, true},
      {"leaving the screen", kLeave, false, false, true},
      {"the record control plays the model", kPlayModel, true, false, false},
      {"an empty topic", kEmptyList, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeHost h;
    CBasicVocDrill d{h};
    h.itemIds = c.how == kEmptyList ? std::vector<int>{} : std::vector<int>{0, 0};
    d.Toggle(CBasicVocDrill::kStopButtonOrEnd);
    unsigned pending = 0;
    if (c.how != kEmptyList) {
      d.OnWordSoundDone();
      d.OnScore(70);
      d.OnFeedbackSoundEnded();
      pending = h.timerId;
      ASSERT_NE(pending, 0u);
    }
    const std::size_t selectionsBefore = h.selections.size();
    switch (c.how) {
      case kDrillAgain: d.Toggle(CBasicVocDrill::kStopButtonOrEnd); break;
      case kNavigation: d.StopForNavigation(); break;
      case kLeave: d.Leave(); break;
      case kPlayModel: d.OnPlayModel(); break;
      case kEmptyList: break;
    }
    EXPECT_EQ(d.Running(), c.runningAfter);
    if (pending != 0) {
      EXPECT_EQ(h.killed, std::vector<unsigned>{pending});
      EXPECT_EQ(d.TimerId(), 0u);
      h.Advance(5000, d);  // nothing fires any more
    }
    if (!c.runningAfter) {
      EXPECT_EQ(h.label, L"BUTTON_DRILL");
      EXPECT_EQ(h.labelWindowText, c.windowText);
      EXPECT_TRUE(h.recordEnabled);
      EXPECT_FALSE(h.listLocked);
      EXPECT_GE(h.feedbackReleased, 1);
    }
    if (c.rowZeroAfter) {
      EXPECT_EQ(h.selections.back(), std::make_pair(0, false));
    } else if (c.how != kPlayModel) {
      EXPECT_EQ(h.selections.size(), selectionsBefore);  // the caller fills the list or leaves
    }
    if (c.how == kPlayModel) {
      EXPECT_EQ(h.LastSelectedRow(), 0);  // waits on its row
    }
  }
}

TEST_F(BasicVocDrillTest, LateNextRowMessagesAreIgnored) {
  host.itemIds = {0, 0, 0};
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  const unsigned first = drill.Number();
  drill.OnWordSoundDone();
  drill.OnScore(70);
  drill.OnFeedbackSoundEnded();
  // The timer fired and posted just before Drill was pressed.
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  const std::size_t selections = host.selections.size();
  drill.OnNext(first);
  EXPECT_FALSE(drill.Running());
  EXPECT_EQ(host.selections.size(), selections);

  // A new drill does not take the old drill's message either.
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  EXPECT_NE(drill.Number(), first);
  EXPECT_EQ(drill.Position(), 1);
  drill.OnNext(first);
  EXPECT_EQ(drill.Position(), 1);
  drill.OnNext(drill.Number());
  EXPECT_EQ(drill.Position(), 2);

  // Late word ends and scores after a stop start nothing.
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  const int recordings = host.recordingsStarted;
  const std::size_t sounds = host.feedback.size();
  EXPECT_FALSE(drill.ShouldPostWordEnd(6));
  drill.OnWordSoundDone();
  drill.OnScore(90);
  drill.OnFeedbackSoundEnded();
  EXPECT_EQ(host.recordingsStarted, recordings);
  EXPECT_EQ(host.feedback.size(), sounds);
  EXPECT_EQ(host.timerId, 0u);
}

TEST_F(BasicVocDrillTest, WaitsWhenItCannotGoOn) {
  // The timer cannot be set: the drill waits on its row until Drill stops it.
  host.itemIds = {0, 0};
  host.timerFails = true;
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  RunRow(80);
  EXPECT_TRUE(drill.Running());
  EXPECT_EQ(host.LastSelectedRow(), 0);
  drill.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  EXPECT_FALSE(drill.Running());
  EXPECT_TRUE(host.killed.empty());

  // Stopped while the word's end waits in the queue: no recording starts.
  FakeHost h;
  CBasicVocDrill d{h};
  h.itemIds = {0, 0};
  d.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  h.duringPump = [&] { d.StopForNavigation(); };
  d.OnWordSoundDone();
  EXPECT_EQ(h.recordingsStarted, 0);

  // The program ends during the pump, or the record control is gone: no recording.
  FakeHost ending;
  CBasicVocDrill e{ending};
  ending.itemIds = {0};
  e.Toggle(CBasicVocDrill::kStopButtonOrEnd);
  ending.programEnds = true;
  e.OnWordSoundDone();
  ending.programEnds = false;
  ending.recordControl = false;
  e.OnWordSoundDone();
  EXPECT_EQ(ending.recordingsStarted, 0);
}

}  // namespace
