// The launcher's windows on the headless display: the hidden main window's answer to
// the end of the session, the autoplay monitor, the desktop cover and the named mutex.
#include <gtest/gtest.h>

#include <filesystem>

#include "LauncherFixture.h"
#include "Tools/launcher/AutoplayMonitor.h"
#include "Tools/launcher/DesktopCover.h"
#include "Tools/launcher/KobWindow.h"
#include "Tools/launcher/MutexHolder.h"
#include "platform/window/MessageApi.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// Sends window messages straight to the launcher's windows on the headless display and checks the
// answers, the stacking order and the state of the interpreter. No test waits for a real timer or
// a real end of session: messages are sent for an immediate answer, or posted and then pumped. The
// interpreter of the fixture is shared with the hidden window, so what a message changes there can
// be read from the script side. The mutex test needs no window and works through the run folder of
// the temporary home.
class LauncherWindows : public LauncherFixture {
 protected:
  // Runs before the fixture's members are destroyed, so windows left by a failed test are cleared
  // while the interpreter still exists.
  ~LauncherWindows() override { plat::ResetWindowSystem(); }
};

TEST_F(LauncherWindows, HiddenWindowAnswersTheEndOfTheSession) {
  CKobWindow window(m_script);
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_EQ(plat::GetClassNameW(window.Handle()), L"kobClass");
  EXPECT_EQ(plat::GetWindowTextW(window.Handle()), L"KOB");
  EXPECT_FALSE(plat::IsWindowVisible(window.Handle()));

  m_script.SetInterceptShutdown(true);
  // With interception on, the answer is FALSE and the request is remembered. From lParam
  // 0x80000013 the exit flags must come out as 3, so neither the top bit nor 0x10 shows in them.
  EXPECT_EQ(plat::SendMessageW(window.Handle(), WM_QUERYENDSESSION, 0, 0x80000013), FALSE);
  EXPECT_TRUE(m_script.ShutdownStarted());
  EXPECT_EQ(m_script.ShutdownExitFlags(), 3u);
  std::string line = "set $s {%shutdownstarted}";
  m_script.ExecuteLine(line);
  EXPECT_EQ(Var("s"), "1");

  m_script.SetInterceptShutdown(false);
  EXPECT_EQ(plat::SendMessageW(window.Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  // Agreeing to the query does not end the script yet; only WM_ENDSESSION with TRUE does.
  EXPECT_FALSE(m_script.EndRequested());
  plat::SendMessageW(window.Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(m_script.EndRequested());
}

TEST_F(LauncherWindows, PumpTakesOnlyTheHiddenWindowsMessages) {
  CKobWindow window(m_script);
  plat::WNDCLASSW wc;
  static int s_nOther = 0;
  // The window procedure is a plain function pointer and its lambda can capture nothing, so the
  // counter is static. It is set to 0 here for repeated runs in one process.
  s_nOther = 0;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_APP) ++s_nOther;
    return plat::DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = L"LauncherTestOther";
  plat::RegisterClassW(wc);
  const HWND other = plat::CreateWindowExW(0, L"LauncherTestOther", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                           nullptr, nullptr);
  // Posted before the launcher's own message, so a pump that took the oldest message of any window
  // would count this one.
  plat::PostMessageW(other, WM_APP, 0, 0);
  plat::PostMessageW(window.Handle(), WM_ENDSESSION, TRUE, 0);
  window.Pump();
  EXPECT_TRUE(m_script.EndRequested());
  EXPECT_EQ(s_nOther, 0);
  // Shows that the other window's message was left in the queue by Pump, not thrown away.
  plat::RunUntilIdle();
  EXPECT_EQ(s_nOther, 1);
  plat::DestroyWindow(other);
}

TEST_F(LauncherWindows, AutoplayMonitorIsMadeAndDestroyed) {
  // Here 0 makes the monitor and 1 destroys it. Destroying without a monitor, making it twice and
  // passing 2 must each leave things as they are.
  CAutoplayMonitor::Operate(1);
  EXPECT_EQ(CAutoplayMonitor::Window(), nullptr);
  CAutoplayMonitor::Operate(0);
  const HWND monitor = CAutoplayMonitor::Window();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(plat::GetClassNameW(monitor), L"InsertMediaClick");
  EXPECT_EQ(plat::GetWindowTextW(monitor), L"Insert Media Monitor");
  EXPECT_FALSE(plat::IsWindowVisible(monitor));
  CAutoplayMonitor::Operate(0);
  EXPECT_EQ(CAutoplayMonitor::Window(), monitor);
  CAutoplayMonitor::Operate(2);
  EXPECT_EQ(CAutoplayMonitor::Window(), monitor);
  CAutoplayMonitor::Operate(1);
  EXPECT_EQ(CAutoplayMonitor::Window(), nullptr);
  EXPECT_FALSE(plat::IsWindow(monitor));
}

TEST_F(LauncherWindows, DesktopCoverStaysBeneathTheWindowInFront) {
  const HWND cover = CDesktopCover::Create();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(plat::GetWindowTextW(cover), L"Desktop Coverup");
  EXPECT_TRUE(plat::IsWindowVisible(cover));
  RECT rc {};
  plat::GetWindowRect(cover, &rc);
  EXPECT_EQ(rc.right - rc.left, plat::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom - rc.top, plat::GetSystemMetrics(SM_CYSCREEN));
  const HWND owner = plat::GetWindow(cover, GW_OWNER);
  ASSERT_NE(owner, nullptr);

  const HWND front = plat::CreateWindowExW(0, L"STATIC", L"Installer", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                           nullptr, nullptr, nullptr, nullptr);
  plat::SetForegroundWindow(front);
  // The timer message is sent by hand, so the test need not wait. The cover must then lie directly
  // below the foreground window.
  plat::SendMessageW(cover, WM_TIMER, 100, 0);
  EXPECT_EQ(plat::GetWindow(front, GW_HWNDNEXT), cover);

  // The low word of lParam is the new width and the high word the new height, so the cover must
  // shrink to 640 by 480.
  plat::SendMessageW(cover, WM_DISPLAYCHANGE, 32, MAKELPARAM(640, 480));
  plat::GetWindowRect(cover, &rc);
  EXPECT_EQ(rc.right - rc.left, 640);
  EXPECT_EQ(rc.bottom - rc.top, 480);

  plat::DestroyWindow(cover);
  // Queued messages are run first; after that the cover's owner window must be gone too.
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::IsWindow(owner));
  plat::DestroyWindow(front);
}

TEST_F(LauncherWindows, MutexHolderMakesTheNameExistForOthers) {
  {
    // The probe lives only in its own block. Outside it the name is free again, so Hold can create
    // it without an error.
    plat::CNamedMutex probe("Orvalis Setup/1");
    EXPECT_EQ(probe.Error(), 0);
  }
  const auto& held = CMutexHolder::Hold("Orvalis Setup/1");
  EXPECT_EQ(held.Error(), 0);
  // The blank becomes %20 and the slash %2F, so the whole name fits into one file name in the run
  // folder.
  EXPECT_EQ(plat::CNamedMutex::EncodeName("Orvalis Setup/1"), "mutex-Orvalis%20Setup%2F1");
  EXPECT_TRUE(std::filesystem::exists(m_home / "run/mutex-Orvalis%20Setup%2F1"));
  {
    plat::CNamedMutex probe("Orvalis Setup/1");
    EXPECT_EQ(probe.Error(), ERROR_ALREADY_EXISTS);
    // Names differ by case: the lower-case spelling is a mutex of its own and is created without
    // an error.
    plat::CNamedMutex other("orvalis setup/1");
    EXPECT_EQ(other.Error(), 0);
  }
  // Only one name is held at a time, so holding another gives the first one up.
  CMutexHolder::Hold("Another");
  {
    plat::CNamedMutex probe("Orvalis Setup/1");
    EXPECT_EQ(probe.Error(), 0);
  }
  CMutexHolder::Release();
  EXPECT_EQ(CMutexHolder::Current(), nullptr);
}

}  // namespace
