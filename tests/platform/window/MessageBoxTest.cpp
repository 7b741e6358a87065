#include <atomic>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageBoxWindow.h"

namespace wintest {
namespace {

constexpr UINT kAsk = WM_APP + 9;

class MessageBoxWindow : public WindowTest {
 public:
  // Clicks a button of the box that is showing, once the box is up.
  static void ClickButton(const wchar_t* text) {
    const HWND box = plat::FindWindowW(L"OrvMessageBox", nullptr);
    ASSERT_TRUE(box);
    for (HWND b = plat::GetWindow(box, GW_CHILD); b; b = plat::GetWindow(b, GW_HWNDNEXT)) {
      if (plat::GetWindowTextW(b) != text) continue;
      RECT rc;
      plat::GetWindowRect(b, &rc);
      plat::InjectClick((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
      return;
    }
    FAIL() << "no button";
  }
};

HWND g_owner = nullptr;
bool g_ownerEnabledWhileBoxUp = true;

void ClickCancelOnce(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  g_ownerEnabledWhileBoxUp = plat::IsWindowEnabled(g_owner);
  MessageBoxWindow::ClickButton(L"Cancel");
}

TEST_F(MessageBoxWindow, AModalBoxDisablesItsOwnerUntilAnswered) {
  const HWND owner = Top(0, 0, 400, 300);
  g_owner = owner;
  int answer = 0;
  Handlers()[{owner, kAsk}] = [&](HWND h, UINT, WPARAM, LPARAM) -> LRESULT {
    plat::MessageBoxRequest request;
    request.owner = h;
    request.text = L"Please Insert Disk:  2";
    request.caption = L"Orvalis";
    request.flags = MB_OKCANCEL | MB_ICONQUESTION;
    // Due at once inside the box's own loop, which then sees the click.
    plat::SetTimer(nullptr, 0, 1, &ClickCancelOnce);
    m_now += 5;
    answer = plat::ShowMessageBoxWindow(request);
    return 0;
  };
  plat::PostMessageW(owner, kAsk, 0, 0);
  plat::RunUntilIdle();
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_FALSE(g_ownerEnabledWhileBoxUp);
  EXPECT_EQ(Count(owner, WM_ENABLE), 2);
  EXPECT_TRUE(plat::IsWindowEnabled(owner));
  EXPECT_EQ(plat::GetActiveWindow(), owner);
  EXPECT_EQ(plat::FindWindowW(L"OrvMessageBox", nullptr), nullptr);
}

TEST_F(MessageBoxWindow, ReturnAnswersTheDefaultButtonAndAQuitEndsTheBox) {
  const HWND owner = Top(0, 0, 400, 300);
  std::vector<int> answers;
  Handlers()[{owner, kAsk}] = [&](HWND h, UINT, WPARAM how, LPARAM) -> LRESULT {
    plat::MessageBoxRequest request;
    request.owner = h;
    request.text = L"Retry?";
    request.flags = MB_RETRYCANCEL;
    if (how == 0) {
      plat::InjectKey(VK_RETURN, true);
    } else {
      plat::PostQuitMessage(3);
    }
    answers.push_back(plat::ShowMessageBoxWindow(request));
    return 0;
  };
  plat::PostMessageW(owner, kAsk, 0, 0);
  plat::RunUntilIdle();
  plat::PostMessageW(owner, kAsk, 1, 0);
  plat::RunUntilIdle();
  EXPECT_EQ(answers, (std::vector<int>{IDRETRY, IDRETRY}));
  MSG msg;
  ASSERT_TRUE(plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // the quit is still there
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_TRUE(plat::IsWindowEnabled(owner));
}

}  // namespace
}  // namespace wintest

namespace wintest {
namespace {

class ThreadedMessageBoxWindow : public WindowTest {};

// Runs inside the box's own loop on the UI thread: answers the box once it shows.
void PressReturnWhenTheBoxShows(HWND, UINT, UINT_PTR id, DWORD) {
  if (!plat::FindWindowW(L"OrvMessageBox", nullptr)) return;
  plat::KillTimer(nullptr, id);
  plat::InjectKey(VK_RETURN, true);
}

TEST_F(ThreadedMessageBoxWindow, ABoxAskedForOnAnotherThreadRunsOnTheUiThread) {
  plat::SetMessageClock({});
  plat::RunUntilIdle();  // this thread runs the queue
  std::atomic<int> answer{0};
  std::thread worker([&] {
    plat::MessageBoxRequest request;
    request.text = L"From the initialisation thread";
    request.caption = L"Orvalis";
    request.flags = MB_YESNO;
    answer = plat::ShowMessageBoxWindow(request);
  });
  plat::SetTimer(nullptr, 0, 1, &PressReturnWhenTheBoxShows);
  // Bounded: a few seconds at most; the box's loop runs inside these dispatches.
  for (int i = 0; i < 1000 && answer == 0; ++i) {
    plat::WaitMessageTimeout(5);
    plat::RunUntilIdle();
  }
  if (answer == 0) plat::PostQuitMessage(0);  // never leave the worker waiting
  worker.join();
  EXPECT_EQ(answer, IDYES);
}

}  // namespace
}  // namespace wintest
