// Suites named Threaded* carry the label "threads" as well (ctest -L threads).
#include "platform/core/MultimediaTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"

namespace {

// Upper limit for waiting on an event. A wait ends as soon as the event is set, so the long limit
// costs time only when a test fails.
constexpr DWORD kLateMs = 5000;

// Shared between the test and the timer's thread, which gets its address as the user value. It
// must outlive the timer, so a periodic timer has to be killed before its probe goes out of scope.
// The results are atomic; target and sleepMs are plain because they are set before the timer
// starts.
struct Probe {
  std::atomic<int> calls{0};
  std::atomic<UINT> lastId{0};
  std::atomic<DWORD> thread{0};
  plat::CEvent reached{FALSE, TRUE};  // set when calls reaches target
  int target = 1;
  DWORD sleepMs = 0;
  std::atomic<bool> finished{false};
  plat::CEvent entered{FALSE, TRUE};
  // Starts at a value other than TIMERR_NOERROR, so a callback that never stored its result cannot
  // pass for a successful kill.
  std::atomic<MMRESULT> killResult{0xFFFF};
};

void CALLBACK_Count(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* probe = reinterpret_cast<Probe*>(user);
  probe->lastId = id;
  probe->thread = plat::GetCurrentThreadId();
  // Set before the sleep, so that a test can act while the callback is still running.
  probe->entered.SetEvent();
  if (probe->sleepMs != 0) plat::Sleep(probe->sleepMs);
  // The comparison is >= because a periodic timer may fire past the target before it is killed.
  if (++probe->calls >= probe->target) probe->reached.SetEvent();
  // Comes last, so that seeing it set after a kill shows the first callback ran to its end.
  probe->finished = true;
}

void CALLBACK_KillSelf(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* probe = reinterpret_cast<Probe*>(user);
  // Uses the id handed to the callback, since the timer may fire before timeSetEvent has returned
  // in the test. The result is stored before the event is set, so the waiting test reads the final
  // value.
  probe->killResult = plat::timeKillEvent(id);
  ++probe->calls;
  probe->reached.SetEvent();
}

TEST(ThreadedMultimediaTimer, PeriodicTimerKeepsFiringOnItsOwnThread) {
  Probe probe;
  probe.target = 3;
  const UINT id = plat::timeSetEvent(2, 1, CALLBACK_Count, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(probe.reached.Lock(kLateMs));
  EXPECT_EQ(plat::timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_EQ(probe.lastId, id);
  EXPECT_NE(probe.thread, plat::GetCurrentThreadId());
  // Read after the kill, since more than three calls may have happened by then. Twenty
  // milliseconds would hold about ten further periods.
  const int after = probe.calls;
  plat::Sleep(20);
  EXPECT_EQ(probe.calls, after) << "no call begins after the kill";
  EXPECT_EQ(plat::timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST(ThreadedMultimediaTimer, OneShotTimerFiresOnceNotBeforeItsDelay) {
  Probe probe;
  // Taken before the timer is set, so the measured span includes the whole delay.
  const DWORD start = plat::timeGetTime();
  const UINT id = plat::timeSetEvent(15, 1, CALLBACK_Count, reinterpret_cast<DWORD_PTR>(&probe), TIME_ONESHOT);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(probe.reached.Lock(kLateMs));
  EXPECT_GE(plat::timeGetTime() - start, 15u);
  // Twice the delay gives a wrongly repeating timer time to fire again.
  plat::Sleep(30);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(plat::timeKillEvent(id), MMSYSERR_INVALPARAM) << "a fired one-shot timer is gone";
}

TEST(ThreadedMultimediaTimer, KillWaitsForTheRunningCallback) {
  Probe probe;
  probe.sleepMs = 50;
  const UINT id = plat::timeSetEvent(1, 1, CALLBACK_Count, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_TRUE(probe.entered.Lock(kLateMs));
  // The callback has just signalled its entry and sleeps for 50 ms, so the kill arrives while it
  // runs.
  EXPECT_EQ(plat::timeKillEvent(id), TIMERR_NOERROR);
  EXPECT_TRUE(probe.finished) << "the kill returned while the callback ran";
}

// A kill that waited here would wait for the very callback that made the call and never return.
TEST(ThreadedMultimediaTimer, KillFromTheCallbackItselfDoesNotWait) {
  Probe probe;
  const UINT id = plat::timeSetEvent(1, 1, CALLBACK_KillSelf, reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(probe.reached.Lock(kLateMs));
  plat::Sleep(20);
  EXPECT_EQ(probe.killResult, TIMERR_NOERROR);
  EXPECT_EQ(probe.calls, 1);
}

TEST(ThreadedMultimediaTimer, TimersAreIndependent) {
  Probe slow, fast;
  fast.target = 5;
  // One second is far beyond the five 1 ms periods of the other timer, so this one is still
  // pending when it is killed.
  const UINT a = plat::timeSetEvent(1000, 1, CALLBACK_Count, reinterpret_cast<DWORD_PTR>(&slow), TIME_ONESHOT);
  const UINT b = plat::timeSetEvent(1, 1, CALLBACK_Count, reinterpret_cast<DWORD_PTR>(&fast), TIME_PERIODIC);
  EXPECT_NE(a, b);
  EXPECT_TRUE(fast.reached.Lock(kLateMs));
  EXPECT_EQ(plat::timeKillEvent(b), TIMERR_NOERROR);
  EXPECT_EQ(plat::timeKillEvent(a), TIMERR_NOERROR) << "killed before it fired";
  EXPECT_EQ(slow.calls, 0);
  // Without a callback no timer is made, and 0 is the id that stands for failure.
  EXPECT_EQ(plat::timeSetEvent(1, 1, nullptr, 0, TIME_ONESHOT), 0u);
}

}  // namespace
