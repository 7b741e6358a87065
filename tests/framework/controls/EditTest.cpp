// The framework's edit field: read-only refusal, Enter as input finished, the left-button release
// notice, the frame button's click notice, the plain-frame flag, typing with accents, and the
// golden picture of a field with a selection.
#include <gtest/gtest.h>

#include "framework/ListBoxTestWindow.h"
#include "framework/TestApp.h"
#include "framework/controls/ListBoxBitmaps.h"
#include "framework/controls/TEdit.h"
#include "framework/base/TMemberCallback.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/Surface.h"
#include "platform/window/PaintApi.h"

namespace {

using namespace ctltest;

// Counts the calls and copies the data out of the notice, so a test reads nothing from it after
// the callback returns.
class Finished {
 public:
  void OnFinished(TEdit::TFinished* finished) {
    ++calls;
    data = finished->data;
  }
  int calls = 0;
  DWORD data = 0;
};

class EditTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Only the object is built here. The window comes with Make, so a test can still set frame
    // flags or replace the object first.
    m_pEdit = std::make_unique<TEdit>(0, RGB(0, 0, 0), RGB(255, 255, 255), nullptr);
  }
  void TearDown() override {
    // The field goes first, then the bitmap's registration, then the bitmap itself, so neither the
    // field nor the table is left with a deleted handle. Tests without a frame bitmap skip the
    // middle steps.
    m_pEdit.reset();
    if (m_hBitmap) {
      RegisterListBitmap(L"#162", nullptr);
      plat::DeleteObject(m_hBitmap);
    }
    ControlTest::TearDown();
  }
  // The field is 200 x 24 at (20, 20) with id 12, numbers the tests below rely on. A failed
  // assertion here returns from Make only, so the calling test goes on.
  void Make(DWORD style = 0) { ASSERT_TRUE(m_pEdit->Create(WS_CHILD | WS_VISIBLE | style, RECT{20, 20, 220, 44}, &m_Parent, 12)); }
  void RegisterFrameBitmap() {
    // The screen DC serves only to give the bitmap the display's format and is released at once.
    // The width of 10 enters the button width checked below.
    const HDC screen = plat::GetDC(nullptr);
    m_hBitmap = plat::CreateCompatibleBitmap(screen, 10, 10);
    plat::ReleaseDC(nullptr, screen);
    RegisterListBitmap(L"#162", m_hBitmap);
  }
  // Characters are injected without naming a window, so a test sets the focus before calling this.
  static void Type(const std::wstring& text) {
    for (wchar_t ch : text) plat::InjectChar(ch);
    plat::RunUntilIdle();
  }
  std::unique_ptr<TEdit> m_pEdit;
  HBITMAP m_hBitmap = nullptr;
};

TEST_F(EditTest, TypedAccentsReadBack) {
  Make();
  m_pEdit->SetFocus();
  Type(L"Où est la gare? Ça va, señora.");
  EXPECT_EQ(m_pEdit->GetWindowText(), L"Où est la gare? Ça va, señora.");
}

TEST_F(EditTest, ReadOnlyRefusesFocusTypingAndClicks) {
  Make();
  m_pEdit->SetText(L"fixed");
  m_pEdit->SetReadOnly(TRUE);
  m_pEdit->SetFocus();
  Type(L"xyz");
  plat::InjectClick(30, 30);
  Pump();
  EXPECT_EQ(m_pEdit->GetWindowText(), L"fixed");
  // Starting from -1 shows that GetSel really writes both values; the click at (30, 30) and the
  // typing must leave the selection at 0, 0.
  int start = -1, end = -1;
  m_pEdit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
}

TEST_F(EditTest, EnterFinishesInputLikeLosingFocusAndEscapeDoesNothing) {
  Make();
  Finished target;
  TMemberCallback<Finished, TEdit::TFinished> callback(&target, &Finished::OnFinished);
  m_pEdit->SetKillFocusCallback(&callback);
  m_pEdit->SetCallbackData(77);
  // The message goes straight to PreTranslateMessage and not through the queue, so no focus change
  // can account for the first call of the callback.
  plat::MSG enter;
  enter.hwnd = m_pEdit->m_hWnd;
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  m_pEdit->PreTranslateMessage(&enter);
  EXPECT_EQ(target.calls, 1);
  EXPECT_EQ(target.data, 77u);
  enter.wParam = VK_ESCAPE;
  m_pEdit->PreTranslateMessage(&enter);
  EXPECT_EQ(target.calls, 1);
  // Moving the focus to the parent triggers the same callback, which takes the count from 1 to 2.
  m_pEdit->SetFocus();
  m_Parent.SetFocus();
  Pump();
  EXPECT_EQ(target.calls, 2);
}

TEST_F(EditTest, EveryLeftReleaseIsReported) {
  Make();
  // The clicks land at x 30, 40 and 50, all inside the field, and each release must give its own
  // notice.
  for (int i = 0; i < 3; ++i) plat::InjectClick(30 + 10 * i, 30);
  Pump();
  EXPECT_EQ(m_Parent.Count(TEdit::kButtonReleased), 3);
  EXPECT_EQ(m_Parent.seen.back().wParam, WPARAM{12});
  EXPECT_EQ(m_Parent.seen.back().lParam, 0);
}

TEST_F(EditTest, FrameButtonClickPostsItsNoticeAndTheRelease) {
  RegisterFrameBitmap();
  // The field from SetUp was built before the bitmap was registered, so it is replaced by one
  // built afterwards. The frame flags are then set before Make, so they are in force when the
  // window is created.
  m_pEdit = std::make_unique<TEdit>(0, RGB(0, 0, 0), RGB(255, 255, 255), nullptr);
  m_pEdit->SetPlainFrame(FALSE);
  m_pEdit->ShowFrameButton(TRUE);
  Make();
  const RECT button = m_pEdit->GetButtonRect();
  ASSERT_GT(button.right, button.left);
  // The 10 pixel bitmap plus 1 + 1 + 4 around it makes 16, and the client area loses the same 16:
  // 200 - 16 = 184.
  EXPECT_EQ(button.right - button.left, 1 + 1 + 10 + 4);
  RECT client;
  m_pEdit->GetClientRect(&client);
  EXPECT_EQ(client.right, 200 - 16);
  EXPECT_EQ(client.bottom, 24 - 1);
  // The button rectangle counts from the window's own corner, so the window's position, 20 in both
  // directions, is added to reach parent coordinates.
  plat::InjectClick(20 + (button.left + button.right) / 2, 20 + 10);
  Pump();
  ASSERT_EQ(m_Parent.Count(TEdit::kFrameButtonClicked), 1);
  EXPECT_EQ(m_Parent.Count(TEdit::kButtonReleased), 1);
  // The click also produces a release notice and their order is not assumed, so the list is
  // searched. This notice carries the window handle in lParam, whereas the release notice above
  // carries 0.
  for (const Posted& p : m_Parent.seen)
    if (p.msg == TEdit::kFrameButtonClicked) {
      EXPECT_EQ(p.wParam, WPARAM{12});
      EXPECT_EQ(reinterpret_cast<HWND>(p.lParam), m_pEdit->m_hWnd);
    }
}

TEST_F(EditTest, PlainFrameReservesNoButtonOrLine) {
  RegisterFrameBitmap();
  m_pEdit = std::make_unique<TEdit>(0, RGB(0, 0, 0), RGB(255, 255, 255), nullptr);
  // SetPlainFrame is not called, so the default plain frame is in force and overrides both the
  // button and the bottom line: the client area keeps the full 200 x 24.
  m_pEdit->ShowFrameButton(TRUE);
  m_pEdit->m_bBottomLine = 1;
  Make();
  RECT client;
  m_pEdit->GetClientRect(&client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 24);
}

TEST_F(EditTest, GoldenFieldWithASelection) {
  Make();
  m_pEdit->SetBackColor(RGB(255, 250, 230), FALSE);
  m_pEdit->SetTextColor(RGB(0, 0, 120), FALSE);
  m_pEdit->SetText(L"Bonjour à tous");
  m_pEdit->SetFocus();
  // Positions 8 to 14 select "à tous", from the ninth character to the end of the text.
  m_pEdit->SetSel(8, 14);
  // The colours were set with FALSE, so one full repaint is requested here, after the text and the
  // selection are in place.
  m_pEdit->Invalidate(TRUE);
  Pump();
  EXPECT_TRUE(MatchesGolden(*Grab(RECT{20, 20, 220, 44}), "edit-selection"));
}

}  // namespace

namespace {

// The disabled look: a glyph drawn in a face-coloured area becomes the shadow colour in place with
// the highlight colour one pixel right and down; the face stays.
TEST(EditDisabledBitmap, TheGlyphIsEmbossedInHighlightAndShadow) {
  TestApp app;
  app.Define({L"WHITE_BACKGROUND = RGB(255, 255, 255)"});
  plat::Surface surface(16, 16, 32, true);
  HDC dc = plat::CreateSurfaceDC(&surface, POINT{0, 0}, nullptr);
  const COLORREF face = plat::GetSysColor(plat::COLOR_BTNFACE);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) plat::SetPixel(dc, x, y, face);
  // The glyph is a 4 x 4 black square covering 5 to 8 in both directions, on an area that is
  // otherwise all face colour.
  for (int y = 5; y < 9; ++y)
    for (int x = 5; x < 9; ++x) plat::SetPixel(dc, x, y, RGB(0, 0, 0));
  TEdit::DrawDisabledBitmap(dc, 0, 0, 16, 16);
  const COLORREF shadow = plat::GetSysColor(plat::COLOR_BTNSHADOW);
  const COLORREF highlight = plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT);
  EXPECT_EQ(plat::GetPixel(dc, 5, 5), shadow);
  // The highlight copy covers 6 to 9, so it overlaps the glyph at (8, 8), where the shadow must
  // win. At (9, 9) and (9, 6) only the highlight copy reaches.
  EXPECT_EQ(plat::GetPixel(dc, 8, 8), shadow);
  EXPECT_EQ(plat::GetPixel(dc, 9, 9), highlight);
  EXPECT_EQ(plat::GetPixel(dc, 9, 6), highlight);
  EXPECT_EQ(plat::GetPixel(dc, 1, 1), face);
  EXPECT_EQ(plat::GetPixel(dc, 12, 3), face);
  // The DC draws on the local surface, so it is deleted while that surface still exists.
  plat::DeleteDC(dc);
}

}  // namespace
