/*
 * Exercises the message queue and its pump: sent messages run at once, posted ones wait for a
 * pump, and a quit or a due timer waits behind the posted ones. Results come from the shared log
 * or from handlers the tests install for a window and message. Timer tests advance m_now by hand
 * instead of waiting. The threaded tests pump once before starting a second thread, so that the
 * test's own thread is the one serving the queue.
 */
#include <atomic>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/window/InputApi.h"

namespace wintest {
namespace {

using ::testing::ElementsAre;

constexpr UINT kA = WM_APP + 1;
constexpr UINT kB = WM_APP + 2;
constexpr UINT kC = WM_APP + 3;

class MessageQueue : public WindowTest {};
class ThreadedMessageQueue : public WindowTest {};

TEST_F(MessageQueue, SentRunsAtOncePostedInArrivalOrder) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  Log().clear();
  plat::PostMessageW(w, kA, 1, 0);
  plat::PostMessageW(w, kB, 2, 0);
  plat::SendMessageW(w, kC, 3, 0);
  // Nothing has been pumped yet, so only the sent message has run, although it came last.
  EXPECT_THAT(Only({kA, kB, kC}), ElementsAre(std::pair{w, kC}));
  plat::RunUntilIdle();
  EXPECT_THAT(Only({kA, kB, kC}), ElementsAre(std::pair{w, kC}, std::pair{w, kA}, std::pair{w, kB}));
}

TEST_F(MessageQueue, PostToADestroyedWindowIsDropped) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::PostMessageW(w, kA, 0, 0);
  plat::DestroyWindow(w);
  // A window made after the destruction must not inherit what was posted to the old handle. The
  // check on the log covers both windows.
  const HWND later = Top(0, 0, 10, 10, WS_POPUP);
  EXPECT_FALSE(plat::PostMessageW(w, kB, 0, 0));
  plat::RunUntilIdle();
  EXPECT_TRUE(Only({kA, kB}).empty());
  EXPECT_TRUE(plat::IsWindow(later));
}

TEST_F(ThreadedMessageQueue, PostFromAnotherThreadArrivesOnTheUiThread) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  std::thread::id handledOn;
  Handlers()[{w, kA}] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    handledOn = std::this_thread::get_id();
    return 0;
  };
  plat::RunUntilIdle();  // this thread runs the queue
  std::thread poster([w] {
    for (int i = 0; i < 100; ++i) plat::PostMessageW(w, kA, static_cast<WPARAM>(i), 0);
  });
  // Joined before pumping, so all 100 messages are queued and the handler runs on this thread
  // while no other touches the log.
  poster.join();
  plat::RunUntilIdle();
  EXPECT_EQ(handledOn, std::this_thread::get_id());
  std::vector<WPARAM> order;
  for (const auto& s : Log()) if (s.msg == kA) order.push_back(s.wParam);
  ASSERT_EQ(order.size(), 100u);
  // The posts carry 0 to 99, so a sorted list of 100 means they kept their order.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(ThreadedMessageQueue, SendFromAnotherThreadRunsOnTheUiThread) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  Handlers()[{w, kA}] = [](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT { return static_cast<LRESULT>(wParam * 2); };
  plat::RunUntilIdle();
  std::atomic<LRESULT> answer{0};
  // SendMessageW blocks this thread until the UI thread has run the handler and its result, 21 * 2
  // = 42, has come back.
  std::thread sender([&] { answer = plat::SendMessageW(w, kA, 21, 0); });
  MSG msg;
  // The sent message is handled inside the UI thread's peek.
  for (int i = 0; i < 500 && Count(w, kA) == 0; ++i) {
    plat::WaitMessageTimeout(20);
    // Even a peek that removes nothing runs sent messages, so no dispatch is needed. The loop
    // gives up after 500 rounds of at most 20 ms waiting.
    plat::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  sender.join();
  EXPECT_EQ(answer, 42);
}

TEST_F(ThreadedMessageQueue, SendToAWindowThatIsNeverServedEndsOnQuit) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::RunUntilIdle();
  // A start value that differs from the expected 0, so a 0 proves that the send returned.
  std::atomic<LRESULT> answer{-5};
  std::thread sender([&] { answer = plat::SendMessageW(w, kA, 1, 0); });
  // Nothing pumps from here on, so the quit is what releases the sender. The send may begin before
  // or after it, and must end with 0 either way.
  plat::PostQuitMessage(0);
  sender.join();
  EXPECT_EQ(answer, 0);
}

TEST_F(MessageQueue, ANestedPumpInsideAHandlerRunsLaterMessages) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  Handlers()[{w, kA}] = [&](HWND h, UINT, WPARAM, LPARAM) -> LRESULT {
    plat::PostMessageW(h, kB, 0, 0);
    // Runs kB while the handler for kA is still on the stack. kC is posted after this inner pump,
    // so it waits for the outer one.
    plat::RunUntilIdle();
    plat::PostMessageW(h, kC, 0, 0);
    return 0;
  };
  Log().clear();
  plat::PostMessageW(w, kA, 0, 0);
  plat::RunUntilIdle();
  EXPECT_THAT(Only({kA, kB, kC}), ElementsAre(std::pair{w, kA}, std::pair{w, kB}, std::pair{w, kC}));
}

TEST_F(MessageQueue, QuitComesAfterThePostedMessagesAndEndsGetMessage) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::PostMessageW(w, kA, 0, 0);
  plat::PostQuitMessage(7);
  // Posted after the quit but still delivered before it: the quit is held back until the posted
  // messages are gone.
  plat::PostMessageW(w, kB, 0, 0);
  MSG msg;
  std::vector<UINT> got;
  // GetMessageW returns 0 for WM_QUIT, which ends the loop with the exit code in wParam.
  while (plat::GetMessageW(&msg, nullptr, 0, 0)) {
    got.push_back(msg.message);
    plat::DispatchMessageW(&msg);
  }
  EXPECT_EQ(msg.wParam, 7u);
  // Counted rather than compared as a list, since creating the window may add messages of its own.
  EXPECT_EQ(std::count(got.begin(), got.end(), kA), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), kB), 1);
}

TEST_F(MessageQueue, PeekWithoutRemovingLeavesTheMessage) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::RunUntilIdle();
  plat::PostMessageW(w, kA, 0, 0);
  MSG msg;
  ASSERT_TRUE(plat::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kA);
  ASSERT_TRUE(plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kA);
  EXPECT_FALSE(plat::HasPendingWork());
}

TEST_F(MessageQueue, TheHookSeesSentAndDispatchedMessages) {
  std::vector<UINT> hooked;
  // Set before the window is made, so that WM_CREATE is seen too. The hook refers to the local
  // vector, which must exist as long as messages can reach the hook.
  plat::SetWindowProcHook([&](const MSG& m) { hooked.push_back(m.message); });
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::SendMessageW(w, kA, 0, 0);
  plat::PostMessageW(w, kB, 0, 0);
  plat::RunUntilIdle();
  EXPECT_NE(std::find(hooked.begin(), hooked.end(), WM_CREATE), hooked.end());
  EXPECT_NE(std::find(hooked.begin(), hooked.end(), kA), hooked.end());
  EXPECT_NE(std::find(hooked.begin(), hooked.end(), kB), hooked.end());
}

TEST_F(MessageQueue, WindowTimersFireOnceWhenDueWithoutBacklog) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::SetTimer(w, 5, 100, nullptr);
  plat::RunUntilIdle();
  m_now += 50;
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 0);
  // 50 + 60 = 110, past the period of 100.
  m_now += 60;
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 1);
  m_now += 1000;  // ten periods late: one message
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 2);
  // wParam carries the timer's id, the 5 given to SetTimer.
  EXPECT_EQ(Log().back().wParam, 5u);
  plat::KillTimer(w, 5);
  m_now += 1000;
  // Long past another period, yet the count stays at 2, because the timer was killed.
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_TIMER), 2);
}

int g_threadTimerCalls = 0;
void OnThreadTimer(HWND, UINT, UINT_PTR, DWORD) { ++g_threadTimerCalls; }

TEST_F(MessageQueue, ThreadlessTimersRunTheirProcedureInDispatch) {
  g_threadTimerCalls = 0;
  // With no window the id passed in is not used; SetTimer returns a fresh one, and KillTimer needs
  // that value.
  const UINT_PTR id1 = plat::SetTimer(nullptr, 0, 10, &OnThreadTimer);
  const UINT_PTR id2 = plat::SetTimer(nullptr, 0, 10, &OnThreadTimer);
  EXPECT_NE(id1, id2);
  m_now += 10;
  plat::RunUntilIdle();
  EXPECT_EQ(g_threadTimerCalls, 2);
  plat::KillTimer(nullptr, id1);
  plat::KillTimer(nullptr, id2);
}

TEST_F(MessageQueue, TimersWaitForOtherMessages) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP);
  plat::SetTimer(w, 1, 10, nullptr);
  m_now += 10;
  // The timer is already due when this is posted, and still the posted message runs first.
  plat::PostMessageW(w, kA, 0, 0);
  Log().clear();
  plat::RunUntilIdle();
  EXPECT_THAT(Only({kA, WM_TIMER}), ElementsAre(std::pair{w, kA}, std::pair{w, WM_TIMER}));
}

}  // namespace
}  // namespace wintest
