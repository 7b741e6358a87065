/*
 * Drives TRecordControl through its buttons and checks button states, the recording timer, the
 * progress bar, the gauge and the messages its parent gets. Make builds a CountingControl inside
 * the Host window, and Click sends it a command; tests then read the hook counters, the messages
 * Host kept and the enabled buttons. Timers and the message clock both run on ctl::FakeTimers, so
 * recording time passes by calls to Advance. The sound-card test is the exception: it runs a real
 * script and waits in real time.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "framework/ScreenFixture.h"
#include "framework/base/WinApp.h"
#include "platform/core/Text.h"
#include "speech/TRecordControl.h"

namespace {

// The control's parent: keeps the messages the control sends or posts to it.
class Host : public plat::CWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> seen;
  int Count(UINT msg) const {
    int n = 0;
    for (const auto& s : seen) n += s.first == msg;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // The message is noted first and then still goes to CWnd, so the normal handling is unchanged.
    if (msg == WM_RECORD_REQUESTED || msg == WM_RECORD_STOPPED) seen.emplace_back(msg, wParam);
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// A control whose hooks only count; the record hook answers what the test says.
class CountingControl : public TRecordControl {
 public:
  // One answer for each call of RecordHook, and calls past the end repeat the last one. The
  // default {1} therefore succeeds every time, while {0, 1} fails once and then succeeds.
  std::vector<int> answers{1};
  int records = 0, stops = 0, plays = 0, pauses = 0;
  // Sets the flag directly, so a test can have a recording to play without making one.
  void SetRecorded(int recorded) { m_bRecorded = recorded; }
  int RecordHook() override {
    // The index stops at the last answer: with two answers, the fourth call has records = 3 and
    // reads index 1. The list must not be empty, because size() - 1 would wrap round.
    const int answer = answers[std::min<std::size_t>(static_cast<std::size_t>(records), answers.size() - 1)];
    ++records;
    return answer;
  }
  void StopHook(LPARAM) override { ++stops; }
  void PlayHook() override { ++plays; }
  void PauseHook() override { ++pauses; }
};

class RecordControl : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    screentest::ScreenFixture::SetUp();
    // Messages are timed by the same fake clock as the timers, so one Advance moves both.
    plat::SetMessageClock([] { return ctl::FakeTimers::Now(); });
    const wchar_t* cls = plat::AfxRegisterWndClass(0);
    ASSERT_TRUE(m_host.CreateEx(0, cls, L"host", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, m_pCanvas, 0));
  }
  void TearDown() override {
    // The control's window is a child of the host, so it goes first, while its parent still
    // exists.
    m_control.reset();
    m_host.DestroyWindow();
    plat::SetMessageClock({});
    screentest::ScreenFixture::TearDown();
  }
  // With a gauge the control is 137 pixels high, without one 56. An empty resource name leaves a
  // part out; without the play-back name the pause button is missing too, although its own name is
  // passed. The returned reference is good until the next Make or TearDown replaces the control.
  CountingControl& Make(bool gauge, bool playBack = true) {
    m_control = std::make_unique<CountingControl>();
    const RECT rc{10, 10, 150, gauge ? 147 : 66};
    EXPECT_TRUE(m_control->CreateRecWindow(&m_host, 0, &rc));
    m_control->Create(gauge ? L"ANI_SRCONTROLS_BACKGROUND" : L"ANI_SRCONTROLS_BGNOMETER",
                      gauge ? L"ANI_SRCONTROLS_SRMETER" : L"", L"ANI_SRCONTROLS_RECORD", L"ANI_SRCONTROLS_STOP",
                      playBack ? L"ANI_SRCONTROLS_PLAYBACK" : L"", L"ANI_SRCONTROLS_PAUSE");
    return *m_control;
  }
  void Click(int command) {
    // SendMessageW returns after the control has handled the click; RunUntilIdle then handles
    // whatever that handling posted, such as messages to the host.
    plat::SendMessageW(m_control->GetSafeHwnd(), WM_TOY_CLICKED, static_cast<WPARAM>(command), 0);
    plat::RunUntilIdle();
  }
  // The button must exist: GetButton answers null for one that was left out.
  bool Enabled(int command) const { return m_control->GetButton(command)->IsEnabled() != 0; }

  Host m_host;
  std::unique_ptr<CountingControl> m_control;
};

TEST_P(RecordControl, ATwentySecondRecordingTicksEveryTwoHundredMillisecondsAndStopsItself) {
  CountingControl& control = Make(true);
  control.SetDuration(20000);
  // A hundred ticks of 200 ms fill a bar that ends at 200, so each tick is worth two positions: 50
  // ticks give 100 and 99 ticks give 198.
  EXPECT_EQ(control.GetTimer()->GetDelay(), 200u);
  Click(TRecordControl::kCmdRecord);
  EXPECT_TRUE(control.IsRecording());
  EXPECT_EQ(m_host.Count(WM_RECORD_REQUESTED), 1);
  EXPECT_FALSE(Enabled(TRecordControl::kCmdRecord));
  EXPECT_FALSE(Enabled(TRecordControl::kCmdPlay));
  EXPECT_TRUE(Enabled(TRecordControl::kCmdStop));
  ctl::FakeTimers::Advance(10000);
  EXPECT_EQ(control.GetProgressBar()->GetPos(), 100);
  // This brings the time to 19,999 ms, one short of the hundredth tick. The single millisecond
  // after it completes the recording.
  ctl::FakeTimers::Advance(9999);
  EXPECT_TRUE(control.IsRecording());
  EXPECT_EQ(control.GetProgressBar()->GetPos(), 198) << "the last tick was at 19,800 ms";
  ctl::FakeTimers::Advance(1);
  EXPECT_FALSE(control.IsRecording());
  EXPECT_EQ(control.GetProgressBar()->GetPos(), 200);
  EXPECT_EQ(control.stops, 1);
  EXPECT_EQ(m_host.Count(WM_RECORD_STOPPED), 1);
  EXPECT_TRUE(Enabled(TRecordControl::kCmdRecord));
  EXPECT_TRUE(Enabled(TRecordControl::kCmdPlay));
  EXPECT_FALSE(Enabled(TRecordControl::kCmdStop));
  EXPECT_FALSE(control.GetTimer()->IsRunning());
}

TEST_P(RecordControl, PlayBeforeARecordingChangesNothing) {
  CountingControl& control = Make(true);
  control.SetDuration(5000);
  // The button is enabled by hand, so what holds the click back is the missing recording and not a
  // disabled button.
  control.SetPlayEnabled(1);
  Click(TRecordControl::kCmdPlay);
  EXPECT_EQ(control.plays, 0);
  EXPECT_FALSE(control.IsPlaying());
  EXPECT_TRUE(Enabled(TRecordControl::kCmdPlay));
  // With a recording: playing, until the playback reports its end.
  control.SetRecorded(1);
  Click(TRecordControl::kCmdPlay);
  EXPECT_EQ(control.plays, 1);
  EXPECT_TRUE(control.IsPlaying());
  EXPECT_FALSE(Enabled(TRecordControl::kCmdRecord));
  // The test stands in for the end of playback. The message is posted, so the control sees it only
  // once RunUntilIdle runs.
  plat::PostMessageW(control.GetSafeHwnd(), WM_RECORD_PLAYED, 0, 0);
  plat::RunUntilIdle();
  EXPECT_FALSE(control.IsPlaying());
  EXPECT_TRUE(Enabled(TRecordControl::kCmdRecord));
  EXPECT_TRUE(Enabled(TRecordControl::kCmdPlay));
  EXPECT_FALSE(Enabled(TRecordControl::kCmdStop));
}

TEST_P(RecordControl, DisablingAndEnablingRestoresTheButtons) {
  CountingControl& control = Make(true);
  struct Case {
    int play;
  };
  // Enabling must bring back the play state set before the disabling: 0 stays off and 1 returns.
  // The record button comes back in both cases.
  for (const Case c : {Case{0}, Case{1}}) {
    control.SetPlayEnabled(c.play);
    control.Enable(0);
    EXPECT_FALSE(Enabled(TRecordControl::kCmdRecord));
    EXPECT_FALSE(Enabled(TRecordControl::kCmdPlay));
    EXPECT_FALSE(Enabled(TRecordControl::kCmdStop));
    control.Enable(1);
    EXPECT_TRUE(Enabled(TRecordControl::kCmdRecord));
    EXPECT_EQ(Enabled(TRecordControl::kCmdPlay), c.play == 1);
  }
}

TEST_P(RecordControl, WithoutAPlayBackButtonStopSendsNothing) {
  CountingControl& control = Make(false, false);
  EXPECT_EQ(control.GetButton(TRecordControl::kCmdPlay), nullptr);
  EXPECT_EQ(control.GetButton(TRecordControl::kCmdPause), nullptr);
  control.SetDuration(3000);
  Click(TRecordControl::kCmdRecord);
  EXPECT_TRUE(control.IsRecording());
  Click(TRecordControl::kCmdStop);
  EXPECT_FALSE(control.IsRecording());
  EXPECT_EQ(control.stops, 1);
  // The stop hook still ran, but the parent hears of the stop only from a control that has a
  // play-back button.
  EXPECT_EQ(m_host.Count(WM_RECORD_STOPPED), 0);
}

TEST_P(RecordControl, AHookThatFailsTwiceEndsInStop) {
  CountingControl& control = Make(true);
  control.answers = {0, 0};
  control.SetDuration(3000);
  Click(TRecordControl::kCmdRecord);
  // One click led to two calls, because the control tries a failed hook once more before giving
  // up.
  EXPECT_EQ(control.records, 2);
  EXPECT_FALSE(control.IsRecording());
  EXPECT_TRUE(Enabled(TRecordControl::kCmdRecord));
  EXPECT_EQ(control.stops, 0) << "nothing was recording";
  // The second attempt succeeding records.
  control.answers = {0, 1};
  // The counter also indexes the answers, so it restarts at 0. Left at 2, the first try would
  // already read the final answer, 1, and the retry would not be tested.
  control.records = 0;
  Click(TRecordControl::kCmdRecord);
  EXPECT_EQ(control.records, 2);
  EXPECT_TRUE(control.IsRecording());
}

TEST_P(RecordControl, TheControlWithItsGauge) {
  CountingControl& control = Make(true);
  control.GetProgressBar()->SetBarColor(RGB(52, 120, 196));  // the course's PROGRESS_CONTROL_COLOR
  control.SetDuration(10000);
  Click(TRecordControl::kCmdRecord);
  ctl::FakeTimers::Advance(4000);
  // The reference picture shows this exact moment: 4,000 of 10,000 ms recorded and the gauge at
  // 60, which is frame 6.
  control.SetGaugeValue(60);
  EXPECT_EQ(control.GetGauge()->GetCurrentFrame(), 6);
  plat::RunUntilIdle();
  EXPECT_TRUE(MatchesGolden(*Grab(RECT{10, 10, 150, 147}), "record-control"));
}

// Command 33 starts the sound-card test program from the program's own folder with the user
// folder as its one argument (blanks and a dollar sign in it included); without the program nothing starts.
TEST_P(RecordControl, TheSoundCardTestStartsFromTheProgramFolder) {
  // The process id keeps concurrent runs apart. The blanks and "$rec" would change the argument if
  // a shell split or expanded it on the way.
  const auto home = std::filesystem::temp_directory_path() / ("orv home $rec " + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  setenv("ORV_HOME", home.c_str(), 1);
  // On Linux this link names the running test binary, so the script lands in the folder where the
  // control looks for the program.
  const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "testwave.exe";
  const auto heard = home / "arguments.txt";
  {
    std::ofstream script(program, std::ios::trunc);
    // The script writes its argument count and first argument to a ".part" file and then renames
    // it, so the wait below cannot see a half-written file. A path split at its blanks would raise
    // the count above 1.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << heard.string() << ".part'\nmv '" << heard.string()
           << ".part' '" << heard.string() << "'\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  Make(true);
  Click(TRecordControl::kCmdTestWave);
  // The program runs as a separate process, so the test polls for its file for up to 500 times 10
  // ms, five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(heard); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::filesystem::remove(program);
  std::ifstream in(heard);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "1\n" + plat::ToAnsi(UserDataFolder()) + "\n");
  // The old file is removed so that one found after the next click could only come from a new
  // start.
  std::filesystem::remove(heard);
  // Missing: nothing starts, nothing is shown.
  Click(TRecordControl::kCmdTestWave);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(std::filesystem::exists(heard));
  unsetenv("ORV_HOME");
  std::filesystem::remove_all(home);
}

// A parameterised suite runs only when it is instantiated; the single value runs each test once.
INSTANTIATE_TEST_SUITE_P(Display, RecordControl, ::testing::Values(false));

}  // namespace
