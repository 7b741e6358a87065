// Which window a host display window stands for, the area it shows, and the way back.
#include "platform/window/DisplayedWindow.h"

#include "WindowTestSupport.h"
#include "platform/window/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/ScreenApi.h"

namespace wintest {
namespace {

class DisplayedWindowTest : public WindowTest {
 protected:
  // A main frame bound to the application object, as a program's start-up makes it.
  HWND MakeFrame(int x, int y, int w, int h, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    // kClass has the frame's messages logged, which the Count checks below rely on.
    m_frame.CreateEx(0, kClass, L"Frame", style, x, y, w, h, nullptr, nullptr);
    m_app.m_pMainWnd = &m_frame;
    return m_frame.m_hWnd;
  }
  void TearDown() override {
    // Cleared first, so that nothing the base TearDown does to the windows can count as the end of
    // the application's main window.
    m_app.m_pMainWnd = nullptr;
    WindowTest::TearDown();
  }

  plat::CWinApp m_app;
  plat::CWnd m_frame;
};

TEST_F(DisplayedWindowTest, TheMainFrameWinsOverWindowsAboveIt) {
  EXPECT_EQ(plat::DisplayedWindow(), nullptr);
  const HWND box = Top(300, 300, 200, 100);
  EXPECT_EQ(plat::MainFrameWindow(), nullptr);
  EXPECT_EQ(plat::DisplayedWindow(), box);  // before the frame: the box on its own
  const HWND frame = MakeFrame(50, 40, 640, 480);
  // Puts the box in front; the frame must still be chosen, so activation does not decide while the
  // frame is shown.
  plat::SetActiveWindow(box);
  EXPECT_EQ(plat::MainFrameWindow(), frame);
  EXPECT_EQ(plat::DisplayedWindow(), frame);
  plat::ShowWindow(frame, SW_MINIMIZE);
  EXPECT_EQ(plat::DisplayedWindow(), box);  // a minimised frame gives way to a shown window
  plat::ShowWindow(box, SW_MINIMIZE);
  EXPECT_EQ(plat::DisplayedWindow(), frame);  // everything minimised: the frame stays the one shown
  plat::ShowWindow(box, SW_RESTORE);
  plat::ShowWindow(frame, SW_RESTORE);
  EXPECT_EQ(plat::DisplayedWindow(), frame);
  // Hiding is stronger than minimising: with both windows minimised the frame was still the
  // answer, with both hidden there is none.
  plat::ShowWindow(frame, SW_HIDE);
  EXPECT_EQ(plat::DisplayedWindow(), box);
  plat::ShowWindow(box, SW_HIDE);
  EXPECT_EQ(plat::DisplayedWindow(), nullptr);
}

TEST_F(DisplayedWindowTest, TheShownAreaIsTheClientAreaUnderACaption) {
  // Worked by hand: a thick frame is 4 pixels, the caption 19.
  const HWND frame = MakeFrame(50, 40, 640, 480);
  const RECT area = plat::DisplayedArea(frame);
  EXPECT_EQ(area.left, 54);
  // Top edge, thick frame and caption: 40 + 4 + 19 = 63. The other sides lose only the 4 pixels of
  // the frame.
  EXPECT_EQ(area.top, 40 + 4 + 19);
  EXPECT_EQ(area.right, 50 + 640 - 4);
  EXPECT_EQ(area.bottom, 40 + 480 - 4);
  // A window without a caption is shown whole, so its area is the window rectangle: 10 + 300 = 310
  // and 20 + 200 = 220.
  const HWND popup = Top(10, 20, 300, 200);
  const RECT whole = plat::DisplayedArea(popup);
  EXPECT_EQ(whole.left, 10);
  EXPECT_EQ(whole.top, 20);
  EXPECT_EQ(whole.right, 310);
  EXPECT_EQ(whole.bottom, 220);
  // A minimised window shows nothing, and its area is empty in both directions.
  plat::ShowWindow(frame, SW_MINIMIZE);
  const RECT gone = plat::DisplayedArea(frame);
  EXPECT_EQ(gone.right - gone.left, 0);
  EXPECT_EQ(gone.bottom - gone.top, 0);
}

TEST_F(DisplayedWindowTest, PlacingTheAreaMovesAndSizesTheWindow) {
  const HWND frame = MakeFrame(50, 40, 640, 480);
  // Drops the messages of creation, so the counts below belong to the placing alone.
  Log().clear();
  // The rectangle is the area to show, not the window. The window is larger by its frame: 200 - 4
  // = 196, 100 - 4 - 19 = 77, 1000 + 4 = 1004 and 700 + 4 = 704.
  plat::PlaceDisplayedArea(frame, RECT{200, 100, 1000, 700});
  const RECT area = plat::DisplayedArea(frame);
  EXPECT_EQ(area.left, 200);
  EXPECT_EQ(area.top, 100);
  EXPECT_EQ(area.right, 1000);
  EXPECT_EQ(area.bottom, 700);
  RECT window{};
  plat::GetWindowRect(frame, &window);
  EXPECT_EQ(window.left, 196);
  EXPECT_EQ(window.top, 100 - 23);
  EXPECT_EQ(window.right, 1004);
  EXPECT_EQ(window.bottom, 704);
  // Position and size both change, yet each is reported a single time.
  EXPECT_EQ(Count(frame, WM_SIZE), 1);
  EXPECT_EQ(Count(frame, WM_MOVE), 1);
  // The same area again changes nothing.
  Log().clear();
  plat::PlaceDisplayedArea(frame, RECT{200, 100, 1000, 700});
  EXPECT_EQ(Count(frame, WM_WINDOWPOSCHANGED), 0);
}

TEST_F(DisplayedWindowTest, AMinimisedWindowIsParkedAtMinus32000) {
  const HWND frame = MakeFrame(50, 40, 640, 480);
  plat::SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(plat::IsIconic(frame));
  RECT rc{};
  plat::GetWindowRect(frame, &rc);
  EXPECT_EQ(rc.left, -32000);
  EXPECT_EQ(rc.top, -32000);
  // Compared as a difference, because the counter may already hold earlier requests.
  const unsigned raises = plat::DisplayRaiseRequests();
  plat::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(plat::DisplayRaiseRequests(), raises + 1);
  plat::GetWindowRect(frame, &rc);
  // Restoring brings back the rectangle from before the parking: 50 + 640 = 690 and 40 + 480 =
  // 520.
  EXPECT_EQ(rc.left, 50);
  EXPECT_EQ(rc.top, 40);
  EXPECT_EQ(rc.right, 690);
  EXPECT_EQ(rc.bottom, 520);
}

TEST_F(DisplayedWindowTest, SystemCommandsMinimiseMaximiseAndClose) {
  const HWND frame = MakeFrame(50, 40, 640, 480);
  plat::SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(plat::IsZoomed(frame));
  plat::SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(plat::IsZoomed(frame));
  // Answers WM_CLOSE without the default handling, which would destroy the window. The frame
  // surviving shows that SC_CLOSE merely sends WM_CLOSE and leaves the decision to the window.
  Handlers()[{frame, WM_CLOSE}] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
  plat::SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Count(frame, WM_CLOSE), 1);
  EXPECT_TRUE(plat::IsWindow(frame));
}

}  // namespace
}  // namespace wintest
