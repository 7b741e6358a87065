// Suites named Threaded* carry the label "threads" as well (ctest -L threads).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/CriticalSection.h"
#include "platform/core/Event.h"
#include "platform/core/Mutex.h"
#include "platform/core/SingleLock.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Generous bounds: a wait must not end before its time-out, and must end eventually.
constexpr auto kLate = milliseconds(5000);

TEST(ThreadedEvent, WaitTimesOutNotBeforeItsTime) {
  plat::CEvent event;
  // The steady clock is used because a change of the system time must not affect the measured
  // wait.
  const auto start = steady_clock::now();
  EXPECT_EQ(event.Wait(30), WAIT_TIMEOUT);
  const auto spent = steady_clock::now() - start;
  EXPECT_GE(spent, milliseconds(30));
  EXPECT_LT(spent, kLate);
  // A time-out of 0 only asks for the state and returns at once.
  EXPECT_EQ(event.Wait(0), WAIT_TIMEOUT);
}

TEST(ThreadedEvent, AutoResetReleasesOneWaitManualResetStays) {
  // The first argument is the initial state and the second selects manual reset, so this event
  // starts set and is used up by one wait.
  plat::CEvent autoEvent(TRUE, FALSE);
  EXPECT_EQ(autoEvent.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(autoEvent.Wait(0), WAIT_TIMEOUT) << "a successful wait resets it";

  plat::CEvent manual(FALSE, TRUE);
  manual.SetEvent();
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  EXPECT_EQ(manual.Wait(0), WAIT_OBJECT_0);
  manual.ResetEvent();
  EXPECT_EQ(manual.Wait(0), WAIT_TIMEOUT);
}

TEST(ThreadedEvent, SetFromAnotherThreadWakesTheWaiter) {
  plat::CEvent event;
  // The delay makes it likely that the wait has begun, but the result does not depend on it: an
  // event set earlier stays set until a wait takes it.
  std::thread setter([&] {
    plat::Sleep(10);
    event.SetEvent();
  });
  EXPECT_EQ(event.Wait(static_cast<DWORD>(kLate.count())), WAIT_OBJECT_0);
  setter.join();
}

TEST(ThreadedMutex, RecursiveAndExclusiveAcrossThreads) {
  plat::CMutex mutex;
  ASSERT_TRUE(mutex.Lock(0));
  ASSERT_TRUE(mutex.Lock(0)) << "the owner may lock again";
  // The value -1 means that no thread has reported yet, so neither TRUE nor FALSE can be there by
  // accident.
  std::atomic<int> otherGot{-1};
  // The attempt needs another thread, since the owner would simply lock once more.
  std::thread other([&] {
    otherGot = mutex.Lock(20);
    if (otherGot) mutex.Unlock();
  });
  other.join();
  EXPECT_EQ(otherGot, FALSE);
  std::thread stranger([&] { otherGot = mutex.Unlock(); });
  stranger.join();
  EXPECT_EQ(otherGot, FALSE) << "only the owner releases it";
  // Two locks need two unlocks; the third call finds nothing to release and fails.
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_FALSE(mutex.Unlock()) << "not held any more";
  std::thread again([&] {
    otherGot = mutex.Lock(static_cast<DWORD>(kLate.count()));
    if (otherGot) mutex.Unlock();
  });
  again.join();
  EXPECT_EQ(otherGot, TRUE);

  // Two objects with one name share one lock. Again a second thread has to try, because this one
  // already owns it.
  plat::CMutex first(FALSE, L"TMMutex"), second(FALSE, L"TMMutex");
  ASSERT_TRUE(first.Lock(0));
  std::thread named([&] { otherGot = second.Lock(10); });
  named.join();
  EXPECT_EQ(otherGot, FALSE) << "same name, same mutex";
  first.Unlock();
}

TEST(ThreadedCriticalSection, SingleLockHoldsForItsScope) {
  plat::CCriticalSection section;
  std::atomic<int> otherGot{-1};
  {
    // TRUE locks at construction, and the end of the block releases it. The thread inside the
    // block must therefore time out.
    plat::CSingleLock lock(&section, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    std::thread other([&] {
      otherGot = section.Lock(10);
      if (otherGot) section.Unlock();
    });
    other.join();
    EXPECT_EQ(otherGot, FALSE);
  }
  std::thread other([&] {
    // No waiting is needed: the lock was released before this thread started.
    otherGot = section.Lock(0);
    if (otherGot) section.Unlock();
  });
  other.join();
  EXPECT_EQ(otherGot, TRUE);
}

TEST(Clock, ThreadIdsDifferAndClocksAdvance) {
  const DWORD mine = plat::GetCurrentThreadId();
  // Starts equal to the own id, so the check fails if the thread never stores its own.
  DWORD theirs = mine;
  std::thread([&] { theirs = plat::GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, theirs);
  const DWORD start = plat::timeGetTime();
  plat::Sleep(5);
  // The unsigned difference stays right even if the millisecond counter wraps to 0 between the two
  // readings.
  EXPECT_GE(plat::timeGetTime() - start, 5u);
  EXPECT_GE(plat::GetTickCount() - start, 5u);
}

}  // namespace
