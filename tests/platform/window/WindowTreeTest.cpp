/*
 * Pins down the window tree's behaviour: creation and destruction order, geometry, z-order, show
 * states, parents and owners, focus, activation and lookup. Each test builds a small tree with the
 * fixture's Top and Child, acts on it through the window API, then checks the queried state and
 * the messages RecordingProc put in Log(). Clearing the log just before the action keeps creation
 * messages out of the exact sequences.
 */
#include <algorithm>

#include "WindowTestSupport.h"
#include "platform/draw/RegionApi.h"
#include "platform/window/ScreenApi.h"

namespace wintest {
namespace {

using ::testing::ElementsAre;

class WindowTree : public WindowTest {};

// The window is created without WS_VISIBLE, so no show or activation messages mix in. The whole
// log is compared, so one extra message during creation fails the test.
TEST_F(WindowTree, CreationSendsItsMessagesInOrder) {
  const HWND top = Top(10, 20, 200, 100, WS_POPUP);
  ASSERT_TRUE(top);
  std::vector<UINT> order;
  for (const auto& s : Log()) order.push_back(s.msg);
  EXPECT_THAT(order, ElementsAre(WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE));
  EXPECT_FALSE(plat::IsWindowVisible(top));

  Log().clear();
  plat::ShowWindow(top, SW_SHOW);
  EXPECT_EQ(Count(top, WM_SHOWWINDOW), 1);
  EXPECT_EQ(Count(top, WM_ACTIVATE), 1);
  EXPECT_EQ(plat::GetActiveWindow(), top);
  EXPECT_EQ(plat::GetFocus(), top);  // default activation focuses the window
}

// WM_DESTROY walks down the tree and WM_NCDESTROY comes back up, so a parent gets its last message
// only after all its descendants have had theirs.
TEST_F(WindowTree, DestructionGoesParentFirstAndNcDestroyChildFirst) {
  const HWND top = Top(0, 0, 200, 100);
  const HWND child = Child(top, 0, 0, 50, 50);
  const HWND grandchild = Child(child, 0, 0, 10, 10);
  Log().clear();
  ASSERT_TRUE(plat::DestroyWindow(top));
  EXPECT_THAT(Only({WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(std::pair{top, WM_DESTROY}, std::pair{child, WM_DESTROY}, std::pair{grandchild, WM_DESTROY},
                          std::pair{grandchild, WM_NCDESTROY}, std::pair{child, WM_NCDESTROY},
                          std::pair{top, WM_NCDESTROY}));
  for (HWND h : {top, child, grandchild}) EXPECT_FALSE(plat::IsWindow(h));
  EXPECT_EQ(plat::GetActiveWindow(), nullptr);
  EXPECT_EQ(plat::GetFocus(), nullptr);
}

TEST_F(WindowTree, CreationFailsWhenCreateAnswersMinusOne) {
  // The null key matches every window; it is needed because the handle is not known until creation
  // returns. The refused window still gets one WM_NCDESTROY, where a procedure can release what it
  // holds.
  Handlers()[{nullptr, WM_CREATE}] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return -1; };
  EXPECT_EQ(Top(0, 0, 10, 10), nullptr);
  EXPECT_EQ(Only({WM_NCDESTROY}).size(), 1u);
}

TEST_F(WindowTree, OwnedWindowsAreDestroyedWithTheirOwner) {
  const HWND owner = Top(0, 0, 100, 100);
  // With WS_POPUP instead of WS_CHILD, the window passed in the parent argument becomes the owner.
  const HWND owned = plat::CreateWindowExW(0, kClass, L"owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
  EXPECT_EQ(plat::GetWindow(owned, GW_OWNER), owner);
  plat::DestroyWindow(owner);
  EXPECT_FALSE(plat::IsWindow(owned));
}

TEST_F(WindowTree, GeometryStylesAndIds) {
  // WS_BORDER takes one pixel on each side: the client area is 298 x 198 and starts at screen
  // (101, 51). The child at (10, 20) therefore lies at (111, 71), and after the move to (5, 6) at
  // (106, 57).
  const HWND top = Top(100, 50, 300, 200, WS_POPUP | WS_VISIBLE | WS_BORDER);
  const HWND child = Child(top, 10, 20, 30, 40, 77);
  RECT rc;
  plat::GetClientRect(top, &rc);
  EXPECT_EQ(rc, (RECT{0, 0, 298, 198}));
  plat::GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{111, 71, 141, 111}));
  EXPECT_EQ(plat::GetDlgCtrlID(child), 77);
  EXPECT_EQ(plat::GetDlgItem(top, 77), child);

  Log().clear();
  plat::MoveWindow(child, 5, 6, 50, 60, TRUE);
  plat::GetWindowRect(child, &rc);
  EXPECT_EQ(rc, (RECT{106, 57, 156, 117}));
  EXPECT_THAT(Only({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
              ElementsAre(std::pair{child, WM_WINDOWPOSCHANGING}, std::pair{child, WM_WINDOWPOSCHANGED},
                          std::pair{child, WM_SIZE}, std::pair{child, WM_MOVE}));
}

TEST_F(WindowTree, MinMaxInfoHoldsAResizableFrame) {
  // Registered for every window because the message arrives during creation, before Top returns a
  // handle. The requested 100 x 100 then grows to the minimum track size.
  Handlers()[{nullptr, WM_GETMINMAXINFO}] = [](HWND, UINT, WPARAM, LPARAM l) -> LRESULT {
    reinterpret_cast<plat::MINMAXINFO*>(l)->ptMinTrackSize = {400, 300};
    return 0;
  };
  const HWND top = Top(0, 0, 100, 100, WS_OVERLAPPEDWINDOW);
  RECT rc;
  plat::GetWindowRect(top, &rc);
  EXPECT_EQ(rc.right - rc.left, 400);
  EXPECT_EQ(rc.bottom - rc.top, 300);
}

// Front to back, the order starts as topmost, c, b, a. HWND_TOP gives topmost, a, c, b, since a
// normal window cannot pass a topmost one; HWND_BOTTOM puts a behind b again. The zero position
// and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
TEST_F(WindowTree, ZOrderAndTopmost) {
  const HWND a = Top(0, 0, 10, 10);
  const HWND b = Top(0, 0, 10, 10);
  const HWND topmost = plat::CreateWindowExW(WS_EX_TOPMOST, kClass, L"tm", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                             nullptr, nullptr, nullptr, nullptr);
  const HWND c = Top(0, 0, 10, 10);
  EXPECT_EQ(plat::GetTopWindow(nullptr), topmost);  // topmost stays in front of later windows
  EXPECT_EQ(plat::GetWindow(topmost, GW_HWNDNEXT), c);
  plat::SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(plat::GetWindow(topmost, GW_HWNDNEXT), a);
  plat::SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(plat::GetWindow(b, GW_HWNDNEXT), a);
}

TEST_F(WindowTree, ShowStatesAndShowWindowMessages) {
  const HWND top = Top(10, 10, 200, 80, WS_POPUP | WS_THICKFRAME);
  // ShowWindow answers whether the window was visible before the call, not whether it succeeded.
  EXPECT_FALSE(plat::ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(plat::ShowWindow(top, SW_SHOW));  // already visible: no second WM_SHOWWINDOW
  EXPECT_EQ(Count(top, WM_SHOWWINDOW), 1);
  plat::ShowWindow(top, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(plat::IsZoomed(top));
  RECT rc;
  plat::GetWindowRect(top, &rc);
  // Maximising covers the whole 1024 x 768 headless desktop, and restoring must bring back the
  // earlier rectangle, 10 + 200 = 210 by 10 + 80 = 90.
  EXPECT_EQ(rc, (RECT{0, 0, 1024, 768}));
  plat::ShowWindow(top, SW_RESTORE);
  plat::GetWindowRect(top, &rc);
  EXPECT_EQ(rc, (RECT{10, 10, 210, 90}));
  plat::ShowWindow(top, SW_MINIMIZE);
  EXPECT_TRUE(plat::IsIconic(top));
  // The point lies inside the restored rectangle, but a minimised window no longer occupies it.
  EXPECT_EQ(plat::WindowFromPoint(POINT{20, 20}), nullptr);
  plat::ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(plat::IsWindowVisible(top));
}

TEST_F(WindowTree, ReparentingALiveWindow) {
  const HWND a = Top(0, 0, 100, 100);
  const HWND b = Top(200, 0, 100, 100);
  const HWND child = Child(a, 10, 10, 20, 20);
  // SetParent returns the previous parent. The child keeps its client position, so its left edge
  // moves from 10 to 200 + 10 = 210.
  EXPECT_EQ(plat::SetParent(child, b), a);
  EXPECT_EQ(plat::GetParent(child), b);
  EXPECT_FALSE(plat::IsChild(a, child));
  RECT rc;
  plat::GetWindowRect(child, &rc);
  EXPECT_EQ(rc.left, 210);
  EXPECT_EQ(plat::SetParent(b, child), nullptr);  // no cycles
}

TEST_F(WindowTree, EnablingSendsEnableAndTakesFocusAway) {
  const HWND top = Top(0, 0, 100, 100);
  const HWND child = Child(top, 0, 0, 10, 10);
  plat::SetFocus(child);
  // EnableWindow answers whether the window was disabled before: FALSE here, TRUE when it is
  // enabled again. Enabling does not give the focus back, so the last SetFocus reports no previous
  // focus window.
  EXPECT_FALSE(plat::EnableWindow(child, FALSE));
  EXPECT_EQ(Count(child, WM_ENABLE), 1);
  EXPECT_FALSE(plat::IsWindowEnabled(child));
  EXPECT_EQ(plat::GetFocus(), nullptr);
  EXPECT_TRUE(plat::EnableWindow(child, TRUE));
  EXPECT_EQ(plat::SetFocus(nullptr), nullptr);
}

TEST_F(WindowTree, ActivationMessagesGoToBothWindows) {
  const HWND a = Top(0, 0, 100, 100);
  const HWND b = Top(0, 0, 100, 100);
  EXPECT_EQ(plat::GetActiveWindow(), b);
  Log().clear();
  // The window losing activation hears of it first, and each window gets WM_NCACTIVATE before
  // WM_ACTIVATE. Activation also raises a to the front; destroying it hands activation back to b.
  plat::SetForegroundWindow(a);
  EXPECT_THAT(Only({WM_ACTIVATE, WM_NCACTIVATE}),
              ElementsAre(std::pair{b, WM_NCACTIVATE}, std::pair{b, WM_ACTIVATE}, std::pair{a, WM_NCACTIVATE},
                          std::pair{a, WM_ACTIVATE}));
  EXPECT_EQ(plat::GetForegroundWindow(), a);
  EXPECT_EQ(plat::GetTopWindow(nullptr), a);
  plat::DestroyWindow(a);
  EXPECT_EQ(plat::GetActiveWindow(), b);
}

TEST_F(WindowTree, FindWindowByClassAndTitle) {
  const HWND a = Top(0, 0, 10, 10, WS_POPUP, kClass, L"first");
  const HWND b = Top(0, 0, 10, 10, WS_POPUP, kDblClass, L"second");
  // Class names match without regard to case. A null class or title matches anything, but when
  // both are given both must match, and hidden windows are found too.
  EXPECT_EQ(plat::FindWindowW(L"testwindow", L"first"), a);
  EXPECT_EQ(plat::FindWindowW(nullptr, L"second"), b);
  EXPECT_EQ(plat::FindWindowW(kDblClass, nullptr), b);
  EXPECT_EQ(plat::FindWindowW(kClass, L"second"), nullptr);
  plat::SetWindowTextW(a, L"renamed");
  EXPECT_EQ(plat::GetWindowTextW(a), L"renamed");
  EXPECT_EQ(plat::FindWindowW(kClass, L"renamed"), a);
}

TEST_F(WindowTree, DisplayChangesReachTopLevelWindowsAndPaletteDisplaysAskForPalettes) {
  const HWND a = Top(0, 0, 10, 10);
  const HWND b = Top(0, 0, 10, 10);
  plat::SetScreenBitsPerPixel(8);
  // An assertion, because the search below dereferences its result and needs at least one such
  // message in the log.
  ASSERT_EQ(Count(a, WM_DISPLAYCHANGE), 1);
  EXPECT_EQ(Count(b, WM_DISPLAYCHANGE), 1);
  // This reference points into the log vector, so it must be read before the next call that
  // records messages, which may reallocate the vector.
  const Seen& change = *std::find_if(Log().begin(), Log().end(), [](const Seen& s) { return s.msg == WM_DISPLAYCHANGE; });
  EXPECT_EQ(change.wParam, 8u);
  EXPECT_EQ(change.lParam, MAKELPARAM(1024, 768));
  plat::SetActiveWindow(a);
  EXPECT_EQ(Count(a, WM_QUERYNEWPALETTE), 1);
  plat::SetScreenBitsPerPixel(32);
  // Window a is active at this point, so this is a real activation; at 32 bits per pixel it brings
  // no palette query.
  plat::SetActiveWindow(b);
  EXPECT_EQ(Count(b, WM_QUERYNEWPALETTE), 0);
}

TEST_F(WindowTree, HandlesAreNeverReused) {
  const HWND a = Top(0, 0, 10, 10);
  plat::DestroyWindow(a);
  const HWND b = Top(0, 0, 10, 10);
  // A stale handle must stay invalid and not come to name a newer window.
  EXPECT_NE(a, b);
  EXPECT_FALSE(plat::IsWindow(a));
}

TEST_F(WindowTree, DestroyingAVisibleChildHidesItFirst) {
  const HWND top = Top(0, 0, 200, 100);
  const HWND shown = Child(top, 0, 0, 50, 50);
  const HWND inner = Child(shown, 0, 0, 10, 10);
  // Created without WS_VISIBLE, so its destruction has nothing to hide and sends no WM_SHOWWINDOW.
  const HWND hidden = Child(top, 60, 0, 50, 50, 0, WS_CHILD);
  Log().clear();
  ASSERT_TRUE(plat::DestroyWindow(shown));
  // The visible child hears it is hidden (FALSE, 0) before it is destroyed; its own children do not.
  EXPECT_THAT(Only({WM_SHOWWINDOW, WM_DESTROY}),
              ElementsAre(std::pair{shown, WM_SHOWWINDOW}, std::pair{shown, WM_DESTROY}, std::pair{inner, WM_DESTROY}));
  for (const auto& s : Log()) {
    if (s.msg == WM_SHOWWINDOW) {
      EXPECT_EQ(s.wParam, static_cast<WPARAM>(FALSE));
      EXPECT_EQ(s.lParam, 0);
    }
  }
  Log().clear();
  ASSERT_TRUE(plat::DestroyWindow(hidden));
  EXPECT_THAT(Only({WM_SHOWWINDOW, WM_DESTROY}), ElementsAre(std::pair{hidden, WM_DESTROY}));
  Log().clear();
  ASSERT_TRUE(plat::DestroyWindow(top));  // a top-level window is not hidden first
  EXPECT_THAT(Only({WM_SHOWWINDOW, WM_DESTROY}), ElementsAre(std::pair{top, WM_DESTROY}));
}

}  // namespace
}  // namespace wintest
