/*
 * Follows mouse and keyboard input from injected events to the messages windows receive.
 * Hit-testing chooses the window under the mouse unless another has the capture, while keys and
 * the wheel go to the focus. Injected events are delivered when RunUntilIdle pumps, and the tests
 * then read the shared log. Capture and focus changes are reported inside the call that makes
 * them, with no pump between.
 */
#include <algorithm>

#include "WindowTestSupport.h"
#include "platform/draw/RegionApi.h"
#include "platform/window/InputApi.h"

namespace wintest {
namespace {

using ::testing::ElementsAre;

class Input : public WindowTest {};

TEST_F(Input, ClicksReachTheWindowUnderThePointInClientCoordinates) {
  const HWND top = Top(100, 100, 200, 200);
  const HWND child = Child(top, 50, 50, 20, 20);
  // Delivers what creation left waiting, so that the cleared log holds just the click.
  plat::RunUntilIdle();
  Log().clear();
  plat::InjectClick(155, 160);
  plat::RunUntilIdle();
  ASSERT_EQ(Count(child, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(child, WM_LBUTTONUP), 1);
  for (const auto& s : Log()) {
    if (s.msg == WM_LBUTTONDOWN) {
      // Relative to the child, whose origin is at 100 + 50 = 150 on the screen: 155 - 150 = 5 and
      // 160 - 150 = 10.
      EXPECT_EQ(GET_X_LPARAM(s.lParam), 5);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), 10);
      EXPECT_EQ(s.wParam & MK_LBUTTON, MK_LBUTTON);
    }
  }
  EXPECT_GE(Count(child, WM_SETCURSOR), 1);
}

TEST_F(Input, CaptureTakesTheMouseAndReportsItsChange) {
  const HWND a = Top(0, 0, 100, 100);
  const HWND b = Top(200, 0, 100, 100);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::SetCapture(a), nullptr);
  Log().clear();
  plat::InjectMouseMove(250, 50);  // over b, but a has the mouse
  plat::RunUntilIdle();
  EXPECT_EQ(Count(a, WM_MOUSEMOVE), 1);
  EXPECT_EQ(Count(b, WM_MOUSEMOVE), 0);
  EXPECT_EQ(plat::SetCapture(b), a);
  // Sent within SetCapture itself, to the window that loses the mouse; lParam names the new
  // holder.
  ASSERT_EQ(Count(a, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(Log().back().lParam), b);
  plat::ReleaseCapture();
  EXPECT_EQ(Count(b, WM_CAPTURECHANGED), 1);
  // A release has no new holder, so lParam is 0.
  EXPECT_EQ(Log().back().lParam, 0);
  EXPECT_EQ(plat::GetCapture(), nullptr);
  plat::SetCapture(a);
  plat::DestroyWindow(a);
  EXPECT_EQ(plat::GetCapture(), nullptr);
}

TEST_F(Input, FocusMovesWithKillAndSetFocusAndTakesTheKeys) {
  const HWND top = Top(0, 0, 100, 100);
  const HWND a = Child(top, 0, 0, 10, 10);
  const HWND b = Child(top, 20, 0, 10, 10);
  plat::SetFocus(a);
  Log().clear();
  EXPECT_EQ(plat::SetFocus(b), a);
  // The loser hears first. Each wParam names the other side: a is told of b, and b of a.
  EXPECT_THAT(Only({WM_KILLFOCUS, WM_SETFOCUS}), ElementsAre(std::pair{a, WM_KILLFOCUS}, std::pair{b, WM_SETFOCUS}));
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[0].wParam), b);
  EXPECT_EQ(reinterpret_cast<HWND>(Log()[1].wParam), a);
  Log().clear();
  plat::InjectKey(VK_RETURN, true);
  plat::InjectChar(L'x');
  plat::InjectKey(VK_RETURN, false);
  plat::RunUntilIdle();
  // Two characters arrive for one InjectChar: the Return key going down yields a WM_CHAR of its
  // own before the x.
  EXPECT_THAT(Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              ElementsAre(std::pair{b, WM_KEYDOWN}, std::pair{b, WM_CHAR}, std::pair{b, WM_CHAR}, std::pair{b, WM_KEYUP}));
  plat::DestroyWindow(b);
  // The focus does not vanish with its window but passes to the parent.
  EXPECT_EQ(plat::GetFocus(), top);
}

TEST_F(Input, HitTestingFollowsRegionsVisibilityAndEnabling) {
  const HWND back = Top(0, 0, 300, 300);
  const HWND round = Top(0, 0, 100, 100);
  // After this call the system owns the region, so the test must not delete it.
  plat::SetWindowRgn(round, plat::CreateEllipticRgn(0, 0, 100, 100), TRUE);
  EXPECT_EQ(plat::WindowFromPoint(POINT{50, 50}), round);
  // The corner is inside the window's rectangle but outside its region, so the window below is
  // found.
  EXPECT_EQ(plat::WindowFromPoint(POINT{2, 2}), back);  // outside the ellipse
  const HWND child = Child(back, 150, 150, 50, 50);
  EXPECT_EQ(plat::WindowFromPoint(POINT{160, 160}), child);
  plat::EnableWindow(child, FALSE);
  EXPECT_EQ(plat::WindowFromPoint(POINT{160, 160}), back);
  // Unlike WindowFromPoint, this search does not skip disabled children.
  EXPECT_EQ(plat::ChildWindowFromPoint(back, POINT{160, 160}), child);
  plat::ShowWindow(child, SW_HIDE);
  // Enabled again, so that being hidden is the sole reason the child is passed over.
  plat::EnableWindow(child, TRUE);
  EXPECT_EQ(plat::WindowFromPoint(POINT{160, 160}), back);
  EXPECT_EQ(plat::WindowFromPoint(POINT{500, 500}), nullptr);
  Handlers()[{round, WM_NCHITTEST}] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return HTTRANSPARENT; };
  // HTTRANSPARENT hands the point on to the window beneath.
  EXPECT_EQ(plat::WindowFromPoint(POINT{50, 50}), back);
}

TEST_F(Input, DoubleClicksNeedTheClassStyle) {
  const HWND plain = Top(0, 0, 100, 100);
  const HWND dbl = Top(200, 0, 100, 100, WS_POPUP | WS_VISIBLE, kDblClass);
  plat::RunUntilIdle();
  for (int x : {50, 250}) {
    plat::InjectClick(x, 50);
    // The two clicks of a pair are 100 apart, near enough for a double click; the 1000 after them
    // separates the pairs.
    m_now += 100;
    plat::InjectClick(x, 50);
    m_now += 1000;
  }
  plat::RunUntilIdle();
  EXPECT_EQ(Count(plain, WM_LBUTTONDOWN), 2);
  EXPECT_EQ(Count(plain, WM_LBUTTONDBLCLK), 0);
  // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, not in addition to
  // it.
  EXPECT_EQ(Count(dbl, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(Count(dbl, WM_LBUTTONDBLCLK), 1);
}

TEST_F(Input, WheelGoesToTheFocusWithScreenCoordinates) {
  const HWND top = Top(10, 10, 100, 100);
  plat::SetFocus(top);
  plat::InjectMouseWheel(30, 40, -WHEEL_DELTA);
  plat::RunUntilIdle();
  ASSERT_EQ(Count(top, WM_MOUSEWHEEL), 1);
  // The ASSERT above ensures a match, so the iterator may be dereferenced.
  const Seen& s = *std::find_if(Log().begin(), Log().end(), [](const Seen& e) { return e.msg == WM_MOUSEWHEEL; });
  // The high word is unsigned; without the cast a delta of -120 would read as 65416.
  EXPECT_EQ(static_cast<short>(HIWORD(s.wParam)), -WHEEL_DELTA);
  // Client coordinates would give 30 - 10 = 20 here.
  EXPECT_EQ(GET_X_LPARAM(s.lParam), 30);
}

TEST_F(Input, InputToADisabledOwnerGoesNowhere) {
  const HWND top = Top(0, 0, 100, 100);
  plat::EnableWindow(top, FALSE);
  plat::InjectClick(50, 50);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 0);
}

TEST_F(Input, SetCursorChoosesTheClassCursor) {
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &RecordingProc;
  wc.hCursor = IDC_HAND;
  wc.lpszClassName = L"HandWindow";
  plat::RegisterClassW(wc);
  Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, L"HandWindow");
  plat::InjectMouseMove(10, 10);
  plat::RunUntilIdle();
  // The test never sets a cursor: the mouse move alone leads to the one registered with the class.
  EXPECT_EQ(plat::GetCursor(), IDC_HAND);
  POINT pt;
  plat::GetCursorPos(&pt);
  EXPECT_EQ(pt, (POINT{10, 10}));
}

}  // namespace
}  // namespace wintest
