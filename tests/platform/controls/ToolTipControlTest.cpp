// The standard tooltip control: tools, relayed moves, the initial and auto-pop delays on the
// message clock, the text request, pop and deactivation.
#include <gtest/gtest.h>

#include "../window/WindowTestSupport.h"
#include "platform/controls/ToolTipControl.h"

namespace {

using namespace wintest;

// The tip is an empty popup owned by m_owner, and tools are rectangles in that window. Tests relay
// mouse messages by hand and move the clock themselves, so no real time passes.
class ToolTipControlTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_owner = Top(0, 0, 300, 200);
    ASSERT_TRUE(plat::RegisterToolTipClass());
    m_tip = plat::CreateWindowExW(WS_EX_TOPMOST, plat::kToolTipClass, L"", WS_POPUP, 0, 0, 0, 0, m_owner, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(m_tip, nullptr);
  }
  // The window and id together name the tool. The text may also be the callback marker, in which
  // case the owner is asked for it.
  void AddTool(UINT_PTR id, RECT rc, const wchar_t* text) {
    plat::TOOLINFOW info;
    info.hwnd = m_owner;
    info.uId = id;
    info.rect = rc;
    info.lpszText = const_cast<wchar_t*>(text);
    plat::SendMessageW(m_tip, plat::TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // The control learns of the mouse from relayed messages, so a test builds the message the owner
  // would have received, with the point packed into lParam.
  void Relay(UINT message, int x, int y) {
    MSG msg;
    msg.hwnd = m_owner;
    msg.message = message;
    msg.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    plat::SendMessageW(m_tip, plat::TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  // The clock has to move before the queue is pumped, or timers that fall due in this span would
  // not fire.
  void Wait(DWORD ms) {
    m_now += ms;
    plat::RunUntilIdle();
  }
  bool Shown() const { return plat::IsWindowVisible(m_tip) != FALSE; }
  HWND m_owner = nullptr;
  HWND m_tip = nullptr;
};

TEST_F(ToolTipControlTest, ShowsAfterTheInitialDelayAndPopsLater) {
  AddTool(1, RECT{0, 0, 50, 50}, L"first");
  EXPECT_EQ(plat::SendMessageW(m_tip, plat::TTM_GETTOOLCOUNT, 0, 0), 1);
  Relay(WM_MOUSEMOVE, 10, 10);
  // Hidden after 400 ms and shown after 600 in total, so the initial delay lies between the two.
  // The last wait is long enough to pass the auto-pop time.
  Wait(400);
  EXPECT_FALSE(Shown());
  Wait(200);
  EXPECT_TRUE(Shown());
  Wait(5100);
  EXPECT_FALSE(Shown());
}

TEST_F(ToolTipControlTest, LeavingTheToolPressingAndPopHide) {
  AddTool(1, RECT{0, 0, 50, 50}, L"first");
  for (int leave = 0; leave < 3; ++leave) {
    // Every pass begins outside the tool and then enters it, which starts the delay afresh
    // whatever hid the tip before.
    Relay(WM_MOUSEMOVE, 100 + leave, 100);
    Relay(WM_MOUSEMOVE, 10, 10);
    Wait(600);
    ASSERT_TRUE(Shown());
    if (leave == 0) Relay(WM_MOUSEMOVE, 100, 100);
    if (leave == 1) Relay(WM_LBUTTONDOWN, 10, 10);
    if (leave == 2) plat::SendMessageW(m_tip, plat::TTM_POP, 0, 0);
    // There is no wait before this check: hiding must take effect at once.
    EXPECT_FALSE(Shown()) << leave;
  }
}

TEST_F(ToolTipControlTest, CallbackToolsAskTheirWindowForText) {
  // The handler captures nothing, so what it uses must be static. The counter is reset because
  // statics keep their value if the test is repeated in one process.
  static wchar_t answer[] = L"from owner";
  static int asked = 0;
  asked = 0;
  Handlers()[{m_owner, plat::WM_NOTIFY}] = [](HWND, UINT, WPARAM, LPARAM l) -> LRESULT {
    auto* info = reinterpret_cast<plat::NMTTDISPINFOW*>(l);
    // Other notifications come through the same message and carry no text request.
    if (info->hdr.code != plat::TTN_NEEDTEXT) return 0;
    info->lpszText = answer;
    ++asked;
    return 0;
  };
  AddTool(2, RECT{0, 0, 50, 50}, plat::LPSTR_TEXTCALLBACKW);
  Relay(WM_MOUSEMOVE, 5, 5);
  Wait(600);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(asked, 1);
}

TEST_F(ToolTipControlTest, InactiveTipsAndDeletedToolsStayHidden) {
  AddTool(1, RECT{0, 0, 50, 50}, L"first");
  plat::SendMessageW(m_tip, plat::TTM_ACTIVATE, FALSE, 0);
  Relay(WM_MOUSEMOVE, 10, 10);
  Wait(600);
  EXPECT_FALSE(Shown());
  // Active again, so the missing tool is what keeps the tip hidden in the second half.
  plat::SendMessageW(m_tip, plat::TTM_ACTIVATE, TRUE, 0);
  plat::TOOLINFOW info;
  info.hwnd = m_owner;
  // Window and id are enough to find the tool; its rectangle and text are not needed.
  info.uId = 1;
  plat::SendMessageW(m_tip, plat::TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  Relay(WM_MOUSEMOVE, 11, 10);
  Wait(600);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(plat::SendMessageW(m_tip, plat::TTM_GETTOOLCOUNT, 0, 0), 0);
}

}  // namespace
