// The progress control's own painting, the trackbar, bitmap statics, group boxes and the
// system menu, on parent windows of the recording class.
#include <gtest/gtest.h>

#include "platform/controls/ButtonControl.h"
#include "platform/controls/ButtonControlTypes.h"
#include "platform/controls/ControlTestSupport.h"
#include "platform/controls/ProgressControl.h"
#include "platform/controls/ResourceSource.h"
#include "platform/controls/StaticControl.h"
#include "platform/controls/StaticControlTypes.h"
#include "platform/controls/SystemMenu.h"
#include "platform/controls/TrackBar.h"
#include "platform/draw/Gdi.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"

namespace {

using UtilityControls = ctltest::ControlTest;
using wintest::Log;

// Takes the rectangle as edges and passes on position and size. For a child window the menu
// parameter carries the control id, which is how notifications name the control.
HWND Make(const wchar_t* cls, const wchar_t* text, DWORD style, const RECT& rc, HWND parent, int id) {
  return plat::CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                               rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                               nullptr, nullptr);
}

TEST_F(UtilityControls, ProgressPaintsItsPositionWithinTheRange) {
  ASSERT_TRUE(plat::RegisterProgressControlClass());
  plat::CWnd* parent = Parent(0, 0, 200, 60);
  HWND bar = Make(plat::kProgressClassName, L"", 0, RECT{10, 10, 112, 30}, parent->GetSafeHwnd(), 3);
  ASSERT_NE(bar, nullptr);
  // Answers the range it replaces, here the initial 0 to 100; setting the position likewise
  // answers the old one.
  EXPECT_EQ(plat::SendMessageW(bar, plat::PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELONG(0, 100));
  EXPECT_EQ(plat::SendMessageW(bar, plat::PBM_SETPOS, 50, 0), 0);
  EXPECT_EQ(plat::SendMessageW(bar, plat::PBM_GETPOS, 0, 0), 50);
  plat::SendMessageW(bar, plat::PBM_SETPOS, 500, 0);
  EXPECT_EQ(plat::SendMessageW(bar, plat::PBM_GETPOS, 0, 0), 100) << "kept within the range";
  // Painting waits for the pump, so this last position is the one on the screen.
  plat::SendMessageW(bar, plat::PBM_SETPOS, 50, 0);
  plat::RunUntilIdle();
  // Inside the one-pixel border: 100 pixels, half of them filled.
  const COLORREF fill = plat::GetSysColor(plat::COLOR_HIGHLIGHT);
  const COLORREF face = plat::GetSysColor(plat::COLOR_BTNFACE);
  // The bar spans x 10 to 111, so 11 to 110 lie inside the border. Half of that fills 11 to 60; 61
  // is the first unfilled pixel.
  EXPECT_EQ(Pixel(11, 20), fill);
  EXPECT_EQ(Pixel(60, 20), fill);
  EXPECT_EQ(Pixel(61, 20), face);
  EXPECT_EQ(Pixel(110, 20), face);
  // 33 * 81 / 100 is 26.73, cut down to 26.
  EXPECT_EQ(plat::ProgressFilledWidth(0, 100, 33, 81), 26);
  EXPECT_EQ(plat::ProgressFilledWidth(5, 5, 5, 81), 0) << "an empty range fills nothing";
}

TEST_F(UtilityControls, TrackbarDragReportsThumbTrackAndClicksPage) {
  ASSERT_TRUE(plat::RegisterTrackBarClass());
  plat::CWnd* parent = Parent(0, 0, 300, 80);
  HWND top = parent->GetSafeHwnd();
  HWND track = Make(plat::kTrackBarClassName, L"", plat::TBS_AUTOTICKS | plat::TBS_BOTH, RECT{0, 0, 236, 40}, top, 9);
  ASSERT_NE(track, nullptr);
  plat::SendMessageW(track, plat::TBM_SETRANGEMIN, FALSE, 0);
  plat::SendMessageW(track, plat::TBM_SETRANGEMAX, FALSE, 1000);
  plat::SendMessageW(track, plat::TBM_SETTICFREQ, 100, 0);
  plat::SendMessageW(track, plat::TBM_SETPOS, TRUE, 250);
  EXPECT_EQ(plat::SendMessageW(track, plat::TBM_GETPOS, 0, 0), 250);
  // Beyond the range, so it is held at 1000.
  plat::SendMessageW(track, plat::TBM_SETPOS, TRUE, 5000);
  EXPECT_EQ(plat::SendMessageW(track, plat::TBM_GETPOS, 0, 0), 1000);
  // Back to 0, so the thumb is at x 13, where the drag below takes hold of it.
  plat::SendMessageW(track, plat::TBM_SETPOS, TRUE, 0);
  // The channel runs 13 pixels in from each end: 210 pixels for 1,000 steps.
  EXPECT_EQ(plat::TrackBarPositionX(0, 1000, 0, 236), 13);
  EXPECT_EQ(plat::TrackBarPositionX(0, 1000, 1000, 236), 223);
  // 118 is 105 pixels into the channel, half of 210, hence 500. A point left of the channel gives
  // the minimum.
  EXPECT_EQ(plat::TrackBarPositionAt(0, 1000, 118, 236), 500);
  EXPECT_EQ(plat::TrackBarPositionAt(0, 1000, -40, 236), 0);

  Log().clear();
  // Taking hold of the thumb sends no scroll message by itself; the first one comes with the move.
  plat::SendMessageW(track, WM_LBUTTONDOWN, 0, MAKELPARAM(13, 20));
  plat::SendMessageW(track, WM_MOUSEMOVE, 0, MAKELPARAM(118, 20));
  plat::SendMessageW(track, WM_MOUSEMOVE, 0, MAKELPARAM(223, 20));
  plat::SendMessageW(track, WM_LBUTTONUP, 0, MAKELPARAM(223, 20));
  std::vector<std::pair<int, int>> scrolls;  // (code, position)
  for (const auto& s : Log())
    if (s.hwnd == top && s.msg == plat::WM_HSCROLL) scrolls.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
  // The two moves report their positions; the release reports the final one and then the end of
  // tracking, which carries 0.
  const std::vector<std::pair<int, int>> expected = {{plat::TB_THUMBTRACK, 500},
                                                     {plat::TB_THUMBTRACK, 1000},
                                                     {plat::TB_THUMBPOSITION, 1000},
                                                     {plat::TB_ENDTRACK, 0}};
  EXPECT_EQ(scrolls, expected);

  Log().clear();
  // The drag left the thumb at 1000, so x 20 is before it and pages down by 1000 / 5 = 200.
  plat::SendMessageW(track, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20));  // beside the thumb, before it
  EXPECT_EQ(plat::SendMessageW(track, plat::TBM_GETPOS, 0, 0), 800) << "a page is a fifth of the range";
  scrolls.clear();
  for (const auto& s : Log())
    if (s.hwnd == top && s.msg == plat::WM_HSCROLL) scrolls.emplace_back(LOWORD(s.wParam), HIWORD(s.wParam));
  // Page codes carry no position, so the program has to ask the control for it. Both messages
  // arrive during the press, without a button release.
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{plat::TB_PAGEUP, 0}, {plat::TB_ENDTRACK, 0}}));
}

TEST_F(UtilityControls, BitmapStaticShowsItsResourceAndGroupBoxLetsClicksThrough) {
  // Picture 77 is 6 wide and 4 high, in the colour (200, 10, 20).
  ASSERT_TRUE(plat::LoadResourceSource(L"BITMAP 77 6 4 200 10 20\n"));
  ASSERT_TRUE(plat::RegisterStaticControlClass());
  ASSERT_TRUE(plat::RegisterButtonControlClass());
  plat::CWnd* parent = Parent(0, 0, 200, 100);
  HWND top = parent->GetSafeHwnd();
  // With SS_BITMAP the window text is the resource number. The 50 x 50 asked for here gives way to
  // the picture's size.
  HWND picture = Make(L"Static", L"77", plat::SS_BITMAP, RECT{10, 10, 60, 60}, top, 4);
  ASSERT_NE(picture, nullptr);
  RECT rc{};
  plat::GetClientRect(picture, &rc);
  EXPECT_EQ(rc.right, 6) << "the control takes the picture's size";
  EXPECT_EQ(rc.bottom, 4);
  EXPECT_NE(plat::SendMessageW(picture, plat::STM_GETIMAGE, plat::IMAGE_BITMAP, 0), 0);
  HWND group = Make(L"Button", L"", plat::BS_GROUPBOX, RECT{80, 10, 180, 90}, top, 5);
  ASSERT_NE(group, nullptr);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(12, 12), RGB(200, 10, 20));
  // The picture covers (10, 10) to (15, 13), so this is its last pixel.
  EXPECT_EQ(Pixel(15, 13), RGB(200, 10, 20));
  // The transparent answer is what makes WindowFromPoint below pass over the group box and find
  // the parent.
  EXPECT_EQ(plat::SendMessageW(group, WM_NCHITTEST, 0, MAKELPARAM(130, 50)), HTTRANSPARENT);
  EXPECT_EQ(plat::WindowFromPoint(POINT{130, 50}), top) << "a click inside the group box reaches the window below";
}

TEST_F(UtilityControls, SystemMenuKeepsTheProgramsItems) {
  plat::CWnd* parent = Parent(0, 0, 100, 100);
  HWND top = parent->GetSafeHwnd();
  HMENU menu = plat::GetSystemMenu(top, FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(plat::GetSystemMenu(top, FALSE), menu) << "one menu per window";
  plat::AppendMenuW(menu, plat::MF_SEPARATOR, 0, nullptr);
  plat::AppendMenuW(menu, plat::MF_STRING, 0x10, L"&About...");
  // The menu starts empty, so the separator and the About item are its whole content, with About
  // at index 1.
  EXPECT_EQ(plat::GetMenuItemCount(menu), 2);
  EXPECT_EQ(plat::GetMenuItemID(menu, 1), 0x10u);
  // Reverting answers null and discards the menu; the next request makes a new one. A handle kept
  // from before must not be used again.
  EXPECT_EQ(plat::GetSystemMenu(top, TRUE), nullptr);
  EXPECT_NE(plat::GetSystemMenu(top, FALSE), menu) << "reverted, the program's items are gone";
  EXPECT_EQ(plat::GetMenuItemCount(plat::GetSystemMenu(top, FALSE)), 0);
  EXPECT_EQ(plat::GetSystemMenu(nullptr, FALSE), nullptr);
}

}  // namespace
