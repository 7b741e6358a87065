/*
 * Drives TTimer and TMultimediaTimer, mostly on a clock that the tests advance by hand. For a
 * TTimer, a due callback posts WM_TIMER_TICK to the main window, RunUntilIdle delivers it,
 * TickWindow hands the id back to TTimer, and the timer calls the TickCounter. Posting and ticking
 * are separate steps, and several tests act between them, for example by stopping the timer while
 * its message is still queued. The fake clock's timers, ids and time are static and so shared by
 * the tests. The last two tests install no fake and wait on real time.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "framework/base/TMemberCallback.h"
#include "framework/base/TMultimediaTimer.h"
#include "framework/base/TTimer.h"
#include "framework/base/TimerService.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"

namespace {

// A multimedia-timer service on a clock the test moves: Advance runs every callback that falls
// due, on the calling thread, as the timer thread would.
class FakeTimers {
 public:
  struct Timer {
    UINT delay;
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    bool periodic;
    DWORD due;
  };
  static std::map<UINT, Timer>& All() {
    static std::map<UINT, Timer> timers;
    return timers;
  }
  static DWORD& Now() {
    static DWORD now = 0;
    return now;
  }
  static MMRESULT Set(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    static UINT next = 100;
    // A delay of 0 is taken as 1. Advance moves the clock first and then looks for an exact match,
    // so a timer due at the present moment would never fire.
    All()[++next] = Timer{delay ? delay : 1, callback, user, (flags & TIME_PERIODIC) != 0, Now() + (delay ? delay : 1)};
    return next;
  }
  static MMRESULT Kill(UINT id) { return All().erase(id) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM; }
  static void Advance(DWORD ms) {
    for (DWORD i = 0; i < ms; ++i) {
      ++Now();
      for (auto it = All().begin(); it != All().end();) {
        const UINT id = it->first;
        // The entry is copied and the iterator moved on first, because the erase below, or a Kill
        // from inside the callback, may remove this entry.
        Timer t = it->second;
        ++it;
        if (t.due != Now()) continue;
        if (t.periodic) {
          // The next due time is set before the callback runs. Done afterwards, the index operator
          // would bring back an entry that the callback had just killed.
          All()[id].due = Now() + t.delay;
        } else {
          All().erase(id);
        }
        t.callback(id, 0, t.user, 0, 0);
      }
    }
  }
};

// The main window: hands tick messages back to the timers, as the main frame does.
class TickWindow : public plat::CWnd {
 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) override {
    if (msg != WM_TIMER_TICK) return false;
    ++m_nTickMessages;
    TTimer::DispatchTimerMessage(static_cast<UINT>(wParam));
    *result = 0;
    return true;
  }

 public:
  int m_nTickMessages = 0;
};

struct TickCounter {
  int ticks = 0;
  UINT lastId = 0;
  void OnTick(TTimer::TickInfo* info) {
    ++ticks;
    lastId = info->nTimerId;
  }
};

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetWindowSystem();
    FakeTimers::All().clear();
    // Installed before a test body can start a timer. The clock itself is not reset, which does no
    // harm because due times are counted from the current time.
    SetTimerService(TimerService{&FakeTimers::Set, &FakeTimers::Kill});
    ASSERT_TRUE(m_main.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    m_thread.m_pMainWnd = &m_main;
  }
  void TearDown() override {
    m_main.DestroyWindow();
    plat::ResetWindowSystem();
    // The threaded tests set no service of their own, so the fake pair must not be left installed.
    // Timers that are locals of a test body are already gone by now.
    SetTimerService(TimerService{});
  }

  plat::CWinThread m_thread;
  TickWindow m_main;
  TickCounter m_counter;
  TMemberCallback<TickCounter, TTimer::TickInfo> m_callback{&m_counter, &TickCounter::OnTick};
};

TEST_F(Timers, APeriodicTimerNeverBuildsABacklog) {
  TTimer timer(10, TRUE);
  timer.SetCallback(&m_callback);
  timer.StartTimer();
  FakeTimers::Advance(100);  // ten periods while the UI thread is busy
  plat::RunUntilIdle();
  EXPECT_EQ(m_main.m_nTickMessages, 1);
  EXPECT_EQ(m_counter.ticks, 1);
  EXPECT_EQ(m_counter.lastId, timer.GetTimerId());
  // Handling the first message lets the timer post again, so one more period brings exactly one
  // more tick.
  FakeTimers::Advance(10);
  plat::RunUntilIdle();
  EXPECT_EQ(m_counter.ticks, 2);
}

TEST_F(Timers, AOneShotTicksOnceAndStopsRunning) {
  TTimer timer(5, FALSE);
  timer.SetCallback(&m_callback);
  timer.StartTimer();
  FakeTimers::Advance(50);
  plat::RunUntilIdle();
  EXPECT_EQ(m_counter.ticks, 1);
  EXPECT_FALSE(timer.IsRunning());
  FakeTimers::Advance(50);
  plat::RunUntilIdle();
  EXPECT_EQ(m_counter.ticks, 1);
}

TEST_F(Timers, AOneShotPostsEvenWithItsReadyFlagClear) {
  TTimer timer(5, FALSE);
  timer.SetCallback(&m_callback);
  timer.StartTimer();
  FakeTimers::Advance(5);  // posts and clears the flag
  timer.StartTimer();      // restarts; the first message is still queued
  FakeTimers::Advance(5);
  plat::RunUntilIdle();
  // A periodic timer would have held back the second post while the first was waiting. Only
  // messages are counted here, not ticks.
  EXPECT_EQ(m_main.m_nTickMessages, 2);
}

TEST_F(Timers, AStoppedTimersQueuedTickIsIgnored) {
  TTimer timer(10, TRUE);
  timer.SetCallback(&m_callback);
  timer.StartTimer();
  FakeTimers::Advance(10);
  timer.StopTimer();
  plat::RunUntilIdle();
  // The message still reaches the window. It is the stopped timer that refuses it, so the callback
  // is not run.
  EXPECT_EQ(m_main.m_nTickMessages, 1);
  EXPECT_EQ(m_counter.ticks, 0);
}

TEST_F(Timers, AFailedPostKeepsThePeriodicTimerAlive) {
  TTimer timer(10, TRUE);
  timer.SetCallback(&m_callback);
  timer.StartTimer();
  m_thread.m_pMainWnd = nullptr;  // no main window and no fallback: the post fails
  // Must come after the main window is cleared: building a timer is enough to change the fallback,
  // and this one is never started.
  TTimer other(10, TRUE);         // the fallback becomes "none"
  FakeTimers::Advance(10);
  m_thread.m_pMainWnd = &m_main;
  FakeTimers::Advance(10);
  plat::RunUntilIdle();
  // The first period is lost and the second one ticks. If the failed post had left the timer
  // marked as waiting for its message, the count would stay at 0.
  EXPECT_EQ(m_counter.ticks, 1);
}

TEST_F(Timers, IdsGrowAndAreNeverReused) {
  UINT first = 0;
  {
    TTimer a(10, TRUE);
    first = a.GetTimerId();
  }
  TTimer b(10, TRUE);
  EXPECT_EQ(b.GetTimerId(), first + 1);
}

TEST_F(Timers, TickWithoutCallbackOrWhenStoppedDoesNothing) {
  TTimer timer(10, TRUE);
  EXPECT_EQ(timer.Tick(), 0);
  timer.SetCallback(&m_callback);
  EXPECT_EQ(timer.Tick(), 0);  // not running
  timer.StartTimer();
  EXPECT_EQ(timer.Tick(), 1);
  timer.SetCallback(nullptr);
  EXPECT_EQ(timer.Tick(), 0);
}

// The timer takes a plain function and one number, so the count has to be global. It is reset at
// the start of the test that uses it.
int g_calls = 0;
void CountCall(DWORD user) { g_calls += static_cast<int>(user); }

TEST_F(Timers, AMultimediaTimerCallsItsFunctionUntilStopped) {
  g_calls = 0;
  TMultimediaTimer timer;
  ASSERT_TRUE(timer.Start(50, &CountCall, 2));
  EXPECT_FALSE(timer.Start(10, &CountCall, 100));  // already running: unchanged
  FakeTimers::Advance(100);
  // Two periods of 50 ms fit into 100 ms, and each call adds 2. Had the second Start taken effect,
  // ten calls would have added 100 each.
  EXPECT_EQ(g_calls, 4);
  EXPECT_TRUE(timer.Stop());
  FakeTimers::Advance(100);
  EXPECT_EQ(g_calls, 4);
  // Stopping a timer that is already stopped also reports success.
  EXPECT_TRUE(timer.Stop());
}

TEST(ThreadedTimers, TicksArriveOnTheUiThread) {
  plat::ResetWindowSystem();
  plat::CWinThread thread;
  TickWindow main;
  ASSERT_TRUE(main.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  thread.m_pMainWnd = &main;
  TickCounter counter;
  TMemberCallback<TickCounter, TTimer::TickInfo> callback(&counter, &TickCounter::OnTick);
  TTimer timer(1, TRUE);
  timer.SetCallback(&callback);
  timer.StartTimer();
  // Bounded: a few hundred milliseconds at most.
  for (int i = 0; i < 400 && counter.ticks < 3; ++i) {
    plat::WaitMessageTimeout(5);
    plat::RunUntilIdle();
  }
  // Stopped before the window is destroyed, so that the timer does not go on posting to it.
  timer.StopTimer();
  EXPECT_GE(counter.ticks, 3);
  main.DestroyWindow();
  plat::ResetWindowSystem();
}

TEST(ThreadedTimers, MultimediaStopWaitsForARunningCall) {
  // Static so that the lambda needs no capture and still converts to a plain function pointer, and
  // atomic because the calls arrive while this thread sleeps.
  static std::atomic<int> calls{0};
  TMultimediaTimer timer;
  ASSERT_TRUE(timer.Start(1, [](DWORD) { ++calls; }, 0));
  for (int i = 0; i < 200 && calls < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(timer.Stop());
  // Read only after Stop has returned. The 20 ms that follow would hold many 1 ms periods, so a
  // call that outlived Stop would show as a higher count.
  const int after = calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(calls, after);
}

}  // namespace
