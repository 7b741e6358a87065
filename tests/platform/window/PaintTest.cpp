/*
 * Checks painting end to end: windows are created and invalidated, the queue is run until idle,
 * and the results are read both as messages in the shared Log() and as pixels on the headless
 * desktop. The queue has to run before pixels or counts mean anything, except where UpdateWindow
 * or a window DC draws at once.
 */
#include <cstdio>
#include <filesystem>

#include "WindowTestSupport.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/RegionApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/PaintApi.h"

namespace wintest {
namespace {

using ::testing::ElementsAre;

class Paint : public WindowTest {
 protected:
  // The base SetUp goes first because it resets the window system; RedWindow is then registered on
  // top of its classes, with the same recording procedure.
  void SetUp() override {
    WindowTest::SetUp();
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &RecordingProc;
    wc.hbrBackground = plat::CreateSolidBrush(RGB(255, 0, 0));
    wc.lpszClassName = L"RedWindow";
    plat::RegisterClassW(wc);
  }
  // Takes screen coordinates, not client ones.
  static COLORREF Pixel(int x, int y) { return plat::Desktop::Get().Screen().ColorAt(x, y); }
};

TEST_F(Paint, EraseThenPaintShowsTheClassBrushOnTheDesktop) {
  const HWND w = Top(10, 10, 50, 50, WS_POPUP | WS_VISIBLE, L"RedWindow");
  plat::RunUntilIdle();
  // RecordingProc logs a message before passing it on, so an erase sent while WM_PAINT is being
  // handled comes second here.
  EXPECT_THAT(Only({WM_ERASEBKGND, WM_PAINT}), ElementsAre(std::pair{w, WM_PAINT}, std::pair{w, WM_ERASEBKGND}));
  EXPECT_EQ(Pixel(20, 20), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(5, 5), plat::Desktop::kBackground);
  plat::DestroyWindow(w);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(20, 20), plat::Desktop::kBackground);
}

TEST_F(Paint, AWindowRegionShapesPainting) {
  const HWND w = Top(0, 0, 100, 100, WS_POPUP, L"RedWindow");
  // Set while the window is still hidden, so no paint can reach the corners first. Point (1, 1) is
  // about 69 pixels from the centre (50, 50), outside the radius of 50.
  plat::SetWindowRgn(w, plat::CreateEllipticRgn(0, 0, 100, 100), FALSE);
  plat::ShowWindow(w, SW_SHOW);
  plat::RunUntilIdle();
  EXPECT_EQ(Pixel(50, 50), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(1, 1), plat::Desktop::kBackground);
}

TEST_F(Paint, InvalidationPaintsOnceAndValidatingStopsIt) {
  const HWND w = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, L"RedWindow");
  plat::RunUntilIdle();
  Log().clear();
  RECT rc{10, 10, 20, 20};
  plat::InvalidateRect(w, &rc, FALSE);
  RECT update;
  EXPECT_TRUE(plat::GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(update, rc);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_PAINT), 1);
  EXPECT_EQ(Count(w, WM_ERASEBKGND), 0);
  // Validating the whole window cancels the pending paint, so the count stays at 1.
  plat::InvalidateRect(w, nullptr, TRUE);
  plat::ValidateRect(w, nullptr);
  plat::RunUntilIdle();
  EXPECT_EQ(Count(w, WM_PAINT), 1);
  plat::InvalidateRect(w, nullptr, TRUE);
  plat::UpdateWindow(w);  // paints now, not from the queue
  EXPECT_EQ(Count(w, WM_PAINT), 2);
  EXPECT_FALSE(plat::HasPendingWork());
}

TEST_F(Paint, AHandlerThatNeverValidatesDoesNotSpin) {
  const HWND w = Top(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  // Returning 0 without calling DefWindowProcW leaves the update region invalid; the run must
  // still end.
  Handlers()[{w, WM_PAINT}] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
  EXPECT_LT(plat::RunUntilIdle(), 10);
}

TEST_F(Paint, ParentsPaintBeforeChildrenAndGetDcDrawsOnTheScreen) {
  const HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, L"RedWindow");
  const HWND child = Child(top, 10, 10, 10, 10);
  Log().clear();
  plat::InvalidateRect(top, nullptr, TRUE);
  plat::RunUntilIdle();
  EXPECT_THAT(Only({WM_PAINT}), ElementsAre(std::pair{top, WM_PAINT}, std::pair{child, WM_PAINT}));
  HDC hdc = plat::GetDC(child);
  // The DC's origin is the child's corner, so this reaches only screen pixels 10 to 19: (15, 15)
  // turns blue and (25, 25) stays red.
  RECT rc{0, 0, 100, 100};  // clipped to the child
  plat::FillRect(hdc, &rc, plat::CreateSolidBrush(RGB(0, 0, 255)));
  plat::ReleaseDC(child, hdc);
  EXPECT_EQ(Pixel(15, 15), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(25, 25), RGB(255, 0, 0));
}

TEST_F(Paint, TheDesktopIsSavedAsPng) {
  Top(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, L"RedWindow");
  plat::RunUntilIdle();
  const auto path = std::filesystem::temp_directory_path() / "orv-desktop-test.png";
  // Asserted because file_size throws when the file does not exist.
  ASSERT_TRUE(plat::Desktop::Get().SavePng(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace wintest
