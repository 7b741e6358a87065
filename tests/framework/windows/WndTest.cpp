/*
 * Drives TWnd and TToy through the plat window layer and checks what they report back. The first
 * tests create bare windows and look at class, title, size, surface and shown state. The Toys
 * tests place a toy in a visible parent, inject mouse input and pump messages until idle, then
 * read the toy's flags, the states it was asked to show and the clicks that arrived. The window
 * system is global, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "framework/base/TMemberCallback.h"
#include "framework/controls/TToy.h"
#include "framework/windows/TWnd.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "platform/window/WindowReset.h"

namespace {

// Sets the style in the constructor because it has to be in place before Create runs.
class StyledWnd : public TWnd {
 public:
  explicit StyledWnd(UINT classStyle) { m_nClassStyle = classStyle; }
};

class FrameworkWindows : public ::testing::Test {
 protected:
  void SetUp() override { plat::ResetWindowSystem(); }
  void TearDown() override { plat::ResetWindowSystem(); }
};

TEST_F(FrameworkWindows, EveryTWndSharesOneClassAndTheTitle) {
  StyledWnd a(CS_HREDRAW);
  ASSERT_TRUE(a.Create(0, WS_POPUP, RECT{0, 0, 100, 50}, nullptr, 42));
  plat::WNDCLASSW first;
  ASSERT_TRUE(plat::GetClassInfoW(plat::GetClassNameW(a.m_hWnd).c_str(), &first));
  // Asks for another style than a did, yet the class must still report the style a's window was
  // created with.
  StyledWnd b(CS_VREDRAW);
  ASSERT_TRUE(b.Create(0, WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 43));
  EXPECT_EQ(plat::GetClassNameW(a.m_hWnd), plat::GetClassNameW(b.m_hWnd));
  plat::WNDCLASSW second;
  plat::GetClassInfoW(plat::GetClassNameW(b.m_hWnd).c_str(), &second);
  EXPECT_EQ(first.style, second.style);
  EXPECT_EQ(plat::GetWindowTextW(a.m_hWnd), L"BrambleWindow");
  EXPECT_EQ(a.GetWidth(), 100);
  EXPECT_EQ(a.GetHeight(), 50);
  EXPECT_EQ(a.GetCtrlId(), 42);
  // The id 42 is kept by the TWnd; the popup window itself reports 0.
  EXPECT_EQ(plat::GetDlgCtrlID(a.m_hWnd), 0);
}

TEST_F(FrameworkWindows, AllocSurfaceKeepsOrReplaces) {
  TWnd w;
  ASSERT_TRUE(w.Create(0, WS_POPUP, RECT{0, 0, 40, 30}, nullptr, 1));
  EXPECT_TRUE(w.AllocSurface(40, 30, 0, FALSE, 24));
  TBackDrop* first = w.GetSurface();
  ASSERT_NE(first, nullptr);
  // Same size and depth with FALSE as the fourth argument: the result is false and the existing
  // surface stays. With TRUE, the call below puts a new one of depth 8 in place.
  EXPECT_FALSE(w.AllocSurface(40, 30, 0, FALSE, 24));
  EXPECT_EQ(w.GetSurface(), first);
  EXPECT_TRUE(w.AllocSurface(40, 30, 0, TRUE, 8));
  EXPECT_EQ(w.GetSurface()->m_iDepth, 8);
}

TEST_F(FrameworkWindows, ShownFollowsTheShowWindowMessage) {
  TWnd w;
  ASSERT_TRUE(w.Create(0, WS_POPUP, RECT{0, 0, 40, 30}, nullptr, 1));
  EXPECT_FALSE(w.IsShown());
  w.ShowWindow(SW_SHOW);
  EXPECT_TRUE(w.IsShown());
  w.ShowWindow(SW_HIDE);
  EXPECT_FALSE(w.IsShown());
}

// A toy that records the states it is asked to show.
class RecordingToy : public TToy {
 public:
  // Does not call the base version, so a state is only recorded.
  void ShowState(int state, BOOL) override { m_shown.push_back(state); }
  std::vector<int> m_shown;
};

struct Clicks {
  int count = 0;
  void OnClick(TToy::Notification* n) {
    ++count;
    last = n->nCommand;
  }
  int last = 0;
};

class Toys : public FrameworkWindows {
 protected:
  // The toy covers x 50 to 89 and y 50 to 69 of the parent: (60, 60) hits it, while (150, 150)
  // hits only the parent.
  void SetUp() override {
    FrameworkWindows::SetUp();
    ASSERT_TRUE(m_parent.Create(0, WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 1));
    ASSERT_TRUE(m_toy.Create(50, 50, 40, 20, &m_parent));
    m_toy.ShowWindow(SW_SHOW);
    m_toy.SetCommand(9);
    plat::RunUntilIdle();
    // Drops whatever showing the toy recorded, so a test sees only the states its own input
    // causes.
    m_toy.m_shown.clear();
  }
  void Move(int x, int y) {
    plat::InjectMouseMove(x, y);
    plat::RunUntilIdle();
  }
  void Button(int x, int y, bool down) {
    plat::InjectMouseButton(x, y, 0, down);
    plat::RunUntilIdle();
  }

  TWnd m_parent;
  RecordingToy m_toy;
  Clicks m_clicks;
  TMemberCallback<Clicks, TToy::Notification> m_callback{&m_clicks, &Clicks::OnClick};
};

TEST_F(Toys, OneAndTwoStateControlsOnHover) {
  Move(60, 60);
  EXPECT_TRUE(m_toy.IsHover());
  EXPECT_TRUE(m_toy.m_shown.empty());  // one state: nothing changes
  EXPECT_NE(plat::GetCursor(), reinterpret_cast<HCURSOR>(165));
  m_toy.SetStateCount(2);
  // Leaves the toy so that the next move enters it afresh with two states; the clear then drops
  // what leaving recorded.
  Move(150, 150);
  m_toy.m_shown.clear();
  Move(60, 60);
  Button(60, 60, true);
  EXPECT_EQ(m_toy.m_shown, (std::vector<int>{1}));  // hover, never pressed
}

TEST_F(Toys, ASixStateClickTogglesTheBaseAndReportsEachClick) {
  m_toy.SetStateCount(6);
  m_toy.SetClickCallback(&m_callback);
  // The first click moves the base from 0 to 3, the second back to 0.
  for (int i = 0; i < 2; ++i) {
    Move(60, 60);
    Button(60, 60, true);
    Button(60, 60, false);
    EXPECT_EQ(m_toy.GetStateBase(), i == 0 ? 3 : 0);
  }
  EXPECT_EQ(m_clicks.count, 2);
  EXPECT_EQ(m_clicks.last, 9);
}

TEST_F(Toys, LeavingWhilePressedReportsNothing) {
  m_toy.SetStateCount(4);
  m_toy.SetClickCallback(&m_callback);
  Move(60, 60);
  Button(60, 60, true);
  EXPECT_TRUE(m_toy.IsPressed());
  // Leaving ends both the press and the capture, so the release that follows completes no click.
  Move(150, 150);
  EXPECT_FALSE(m_toy.IsPressed());
  EXPECT_FALSE(m_toy.IsCaptured());
  Button(150, 150, false);
  EXPECT_EQ(m_clicks.count, 0);
}

TEST_F(Toys, NotifyModes) {
  // The default mode without a callback reports to nobody.
  Move(60, 60);
  Button(60, 60, true);
  Button(60, 60, false);
  EXPECT_EQ(m_clicks.count, 0);
  // Mode 0 posts to the parent.
  int posted = 0;
  plat::SetWindowProcHook([&](const plat::MSG& m) {
    if (m.message == WM_TOY_CLICKED && m.hwnd == m_parent.m_hWnd && m.wParam == 9) ++posted;
  });
  m_toy.SetNotifyMode(0);
  Move(61, 60);
  Button(61, 60, true);
  Button(61, 60, false);
  EXPECT_EQ(posted, 1);
  // The hook holds a reference to the local posted, so it is removed before that goes out of
  // scope.
  plat::SetWindowProcHook({});
}

TEST_F(Toys, WithoutTrackingTheMouseIsIgnored) {
  m_toy.SetClickCallback(&m_callback);
  m_toy.SetTracking(FALSE);
  Move(60, 60);
  Button(60, 60, true);
  Button(60, 60, false);
  EXPECT_FALSE(m_toy.IsHover());
  EXPECT_EQ(m_clicks.count, 0);
  m_toy.SetTracking(TRUE);
  // The toy ignored the earlier move, so the pointer has to move over it again before the click.
  Move(61, 60);
  Button(61, 60, true);
  Button(61, 60, false);
  EXPECT_EQ(m_clicks.count, 1);
}

}  // namespace
