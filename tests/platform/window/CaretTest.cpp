// The caret: inverted over its window, nested hides, blinking on the message clock, off the
// screen while its window paints, gone with its window.
#include "WindowTestSupport.h"
#include "platform/draw/Gdi.h"
#include "platform/window/CaretApi.h"
#include "platform/window/Desktop.h"
#include "platform/window/PaintApi.h"

namespace wintest {
namespace {

class Caret : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &RecordingProc;
    // White keeps the expected colours simple: XOR with white gives the complement, and XOR with
    // black leaves white.
    wc.hbrBackground = plat::CreateSolidBrush(RGB(255, 255, 255));
    wc.lpszClassName = L"WhiteWindow";
    plat::RegisterClassW(wc);
    m_hWnd = Top(10, 10, 60, 60, WS_POPUP | WS_VISIBLE, L"WhiteWindow");
    // Lets the first paint fill the background before a test reads pixels.
    plat::RunUntilIdle();
  }
  void TearDown() override {
    if (m_hBitmap) plat::DeleteObject(m_hBitmap);
    WindowTest::TearDown();
  }
  // Takes screen coordinates. The frameless window stands at (10, 10), so client (20, 20) is read
  // at (30, 30).
  static COLORREF Pixel(int x, int y) { return plat::Desktop::Get().Screen().ColorAt(x, y); }
  // A 12 x 12 bitmap: a frame of (255, 64, 0) over black.
  HBITMAP FrameBitmap() {
    const HDC screen = plat::GetDC(nullptr);
    m_hBitmap = plat::CreateCompatibleBitmap(screen, 12, 12);
    const HDC memory = plat::CreateCompatibleDC(screen);
    const HGDIOBJ old = plat::SelectObject(memory, m_hBitmap);
    const RECT all{0, 0, 12, 12};
    plat::FillRect(memory, &all, static_cast<HBRUSH>(static_cast<void*>(plat::GetStockObject(plat::BLACK_BRUSH))));
    const HPEN pen = plat::CreatePen(plat::PS_SOLID, 1, RGB(255, 64, 0));
    const HGDIOBJ oldPen = plat::SelectObject(memory, pen);
    const HGDIOBJ oldBrush = plat::SelectObject(memory, plat::GetStockObject(plat::NULL_BRUSH));
    // Right and bottom are exclusive, so the frame lies in rows and columns 0 and 11; the null
    // brush keeps the black interior.
    plat::Rectangle(memory, 0, 0, 12, 12);
    plat::SelectObject(memory, oldBrush);
    plat::SelectObject(memory, oldPen);
    plat::DeleteObject(pen);
    // The bitmap and the pen are each selected out before the context or the pen is deleted, as
    // GDI requires.
    plat::SelectObject(memory, old);
    plat::DeleteDC(memory);
    plat::ReleaseDC(nullptr, screen);
    return m_hBitmap;
  }

  HWND m_hWnd = nullptr;
  HBITMAP m_hBitmap = nullptr;
};

TEST_F(Caret, ABitmapCaretIsXoredInWhereItStandsAndOnlyWhenShown) {
  // Width and height 0 are given with a bitmap: the caret takes the bitmap's own 12 x 12.
  ASSERT_TRUE(plat::CreateCaret(m_hWnd, FrameBitmap(), 0, 0));
  plat::SetCaretPos(20, 20);
  EXPECT_FALSE(plat::IsCaretDrawn());  // a new caret starts hidden
  EXPECT_EQ(Pixel(30, 30), RGB(255, 255, 255));
  ASSERT_TRUE(plat::ShowCaret(m_hWnd));
  EXPECT_TRUE(plat::IsCaretDrawn());
  // White XOR (255, 64, 0) on the frame, white inside where the bitmap is black.
  EXPECT_EQ(Pixel(30, 30), RGB(0, 191, 255));
  // The last frame pixel: 30 + 11 = 41. At 42 the caret has ended.
  EXPECT_EQ(Pixel(41, 41), RGB(0, 191, 255));
  EXPECT_EQ(Pixel(35, 35), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(42, 42), RGB(255, 255, 255));
  plat::SetCaretPos(0, 0);
  // The move XORs the old place a second time, which brings the white back.
  EXPECT_EQ(Pixel(30, 30), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(10, 10), RGB(0, 191, 255));
  POINT pt{};
  ASSERT_TRUE(plat::GetCaretPos(&pt));
  EXPECT_EQ(pt.x, 0);
  ASSERT_TRUE(plat::DestroyCaret());
  EXPECT_EQ(Pixel(10, 10), RGB(255, 255, 255));
  EXPECT_FALSE(plat::ShowCaret(m_hWnd));
}

TEST_F(Caret, HidesNestAndOnlyTheOwnerShowsIt) {
  ASSERT_TRUE(plat::CreateCaret(m_hWnd, nullptr, 4, 8));
  const HWND other = Top(100, 100, 20, 20);
  EXPECT_FALSE(plat::ShowCaret(other));
  plat::ShowCaret(m_hWnd);
  // With no bitmap the 4 x 8 size counts: the caret at client (0, 0) covers screen (10, 10) to
  // (13, 17).
  EXPECT_EQ(Pixel(11, 11), RGB(0, 0, 0));  // a solid caret inverts white
  plat::HideCaret(m_hWnd);
  // A null window hides the caret whoever owns it. That makes two hides, so the first show below
  // is not enough.
  plat::HideCaret(nullptr);
  EXPECT_EQ(Pixel(11, 11), RGB(255, 255, 255));
  plat::ShowCaret(m_hWnd);
  EXPECT_FALSE(plat::IsCaretDrawn());
  plat::ShowCaret(m_hWnd);
  EXPECT_TRUE(plat::IsCaretDrawn());
  plat::ShowCaret(m_hWnd);  // a show too many changes nothing
  // One hide suffices, so the extra show was not saved up as credit.
  plat::HideCaret(m_hWnd);
  EXPECT_FALSE(plat::IsCaretDrawn());
}

TEST_F(Caret, BlinksOnTheMessageClockAndRestartsItsPeriodWhenMoved) {
  ASSERT_TRUE(plat::CreateCaret(m_hWnd, nullptr, 4, 8));
  plat::ShowCaret(m_hWnd);
  const UINT blink = plat::GetCaretBlinkTime();
  // One tick short of the period: the caret must still be drawn.
  m_now += blink - 1;
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::IsCaretDrawn());
  m_now += 1;
  plat::RunUntilIdle();
  EXPECT_FALSE(plat::IsCaretDrawn());
  EXPECT_EQ(Pixel(11, 11), RGB(255, 255, 255));
  m_now += blink;
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::IsCaretDrawn());
  m_now += blink / 2;
  plat::SetCaretPos(5, 5);
  // Since the last toggle, blink / 2 + blink - 1 has passed, more than a period. The caret is
  // still drawn only because the move restarted the count.
  m_now += blink - 1;
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::IsCaretDrawn());
  EXPECT_EQ(Pixel(16, 16), RGB(0, 0, 0));
}

TEST_F(Caret, StaysRightThroughItsWindowsPaintAndGoesWithTheWindow) {
  ASSERT_TRUE(plat::CreateCaret(m_hWnd, nullptr, 4, 8));
  plat::ShowCaret(m_hWnd);
  // Erasing paints white over the caret. A caret not taken off before and put back after would
  // leave the wrong pixels, since XOR depends on what lies beneath.
  plat::InvalidateRect(m_hWnd, nullptr, TRUE);
  plat::RunUntilIdle();
  EXPECT_TRUE(plat::IsCaretDrawn());
  EXPECT_EQ(Pixel(11, 11), RGB(0, 0, 0));
  plat::DestroyWindow(m_hWnd);
  EXPECT_FALSE(plat::IsCaretDrawn());
  // The caret went with its window, so there is none left to move.
  EXPECT_FALSE(plat::SetCaretPos(1, 1));
}

}  // namespace
}  // namespace wintest
