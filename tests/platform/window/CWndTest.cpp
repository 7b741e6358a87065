/*
 * Checks how a CWnd object is tied to a window handle: creation binds the two, messages to the
 * handle run the object's overrides, and destruction unbinds them. Probe writes the handlers it
 * runs into a list of strings that the tests compare, and an optional flag makes it a heap object
 * that frees itself. Posted messages wait until a test pumps with RunUntilIdle or runs a modal
 * loop.
 */
#include "WindowTestSupport.h"
#include "platform/window/CWinThread.h"
#include "platform/window/CWnd.h"

namespace wintest {
namespace {

constexpr UINT kPing = WM_APP + 20;

class Probe : public plat::CWnd {
 public:
  std::vector<std::string> calls;
  // Non-null makes the object delete itself in PostNcDestroy after setting the flag, so a Probe on
  // the stack must leave it null, and the bool must outlive the window.
  bool* deleted = nullptr;

 protected:
  int OnCreate(plat::CREATESTRUCTW* cs) override {
    calls.push_back("create");
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) override { calls.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) override {
    if (msg == kPing + 5) {
      // With the flag set this frees the object through PostNcDestroy, so no member may be touched
      // afterwards; result is not part of the object.
      DestroyWindow();  // may delete this object
      *result = 0;
      return true;
    }
    // False passes the message on to the window's default handling.
    if (msg != kPing) return false;
    calls.push_back("ping " + std::to_string(wParam));
    *result = 99;
    return true;
  }
  void PostNcDestroy() override {
    if (deleted) {
      *deleted = true;
      delete this;
    }
  }
};

class CWndBinding : public WindowTest {};

TEST_F(CWndBinding, MessagesReachTheHandlersOfTheBoundObject) {
  Probe probe;
  ASSERT_TRUE(probe.CreateEx(0, plat::AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr));
  EXPECT_EQ(plat::CWnd::FromHandle(probe.m_hWnd), &probe);
  // A plain popup has no frame, so the client size equals the 30 by 20 asked for.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"create", "size 30x20"}));
  EXPECT_EQ(probe.SendMessage(kPing, 4), 99);
  probe.PostMessage(kPing, 5);
  plat::RunUntilIdle();
  EXPECT_EQ(probe.calls.back(), "ping 5");
  const HWND h = probe.m_hWnd;
  probe.DestroyWindow();
  EXPECT_EQ(probe.m_hWnd, nullptr);
  EXPECT_EQ(plat::CWnd::FromHandle(h), nullptr);
}

TEST_F(CWndBinding, AnAutoDeletingWindowDeletesItselfAtTheEnd) {
  bool deleted = false;
  auto* probe = new Probe;
  probe->deleted = &deleted;
  ASSERT_TRUE(probe->CreateEx(0, plat::AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // From here probe dangles; only the local flag may be read.
  plat::DestroyWindow(probe->m_hWnd);
  EXPECT_TRUE(deleted);
}

TEST_F(CWndBinding, AHandlerMayDestroyItsOwnAutoDeletingWindow) {
  bool deleted = false;
  auto* probe = new Probe;
  probe->deleted = &deleted;
  ASSERT_TRUE(probe->CreateEx(0, plat::AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Copied now, because the object holding it is gone after the pump.
  const HWND h = probe->m_hWnd;
  plat::PostMessageW(h, kPing + 5, 0, 0);
  plat::PostMessageW(h, kPing, 0, 0);  // dropped: the window is gone by then
  plat::RunUntilIdle();
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(plat::IsWindow(h));
}

TEST_F(CWndBinding, AWindowOfAForeignClassKeepsItsOwnProcedureAsDefault) {
  Probe probe;
  ASSERT_TRUE(probe.CreateEx(0, kClass, L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  Log().clear();
  probe.SendMessage(WM_APP + 21, 0, 0);  // no handler here: the class's procedure sees it
  EXPECT_EQ(Count(probe.m_hWnd, WM_APP + 21), 1);
  EXPECT_EQ(probe.SendMessage(kPing, 1), 99);
  // Probe answered kPing with true, so it went no further and the class's procedure did not log
  // it.
  EXPECT_EQ(Count(probe.m_hWnd, kPing), 0);
}

TEST_F(CWndBinding, TheMainWindowsEndQuitsAndAModalLoopEndsOnRequest) {
  plat::CWinThread thread;
  Probe main;
  ASSERT_TRUE(main.CreateEx(0, plat::AfxRegisterWndClass(0), L"main", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
  thread.m_pMainWnd = &main;
  EXPECT_EQ(plat::AfxGetMainWnd(), &main);

  Probe modal;
  ASSERT_TRUE(modal.CreateEx(0, plat::AfxRegisterWndClass(0), L"modal", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
  plat::PostMessageW(modal.m_hWnd, WM_CLOSE, 0, 0);  // the window goes: the loop ends with -1
  EXPECT_EQ(modal.RunModalLoop(), -1);

  main.DestroyWindow();
  EXPECT_EQ(thread.m_pMainWnd, nullptr);
  MSG msg;
  ASSERT_TRUE(plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
}  // namespace wintest
