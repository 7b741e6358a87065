/*
 * Drives push buttons, check boxes and radio buttons with injected input and direct messages, then
 * checks the commands sent to the parent, the buttons' own state and the pixels on the screen. The
 * tests create their buttons through Make, which empties the shared message log, so Clicks reports
 * only what came after the last Make or clear. Injected input takes effect as messages are run, so
 * RunUntilIdle comes between an injection and the checks on it.
 */
#include "platform/controls/ButtonControl.h"

#include <algorithm>

#include "platform/controls/ControlTestSupport.h"
#include "platform/draw/Gdi.h"
#include "platform/window/Desktop.h"
#include "platform/window/InputApi.h"

namespace {

using wintest::Log;

// The parent lies at the screen's origin, so a button's rectangle and the injected points share
// the same numbers. The base fixture owns the parent window object, and m_parent only points to
// it.
class ButtonControl : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    m_parent = Parent(0, 0, 300, 200);
    plat::RunUntilIdle();
  }
  // Run every Make before the input to be checked, as it also wipes the clicks logged for earlier
  // buttons. A failed assertion here leaves only this helper, not the calling test.
  void Make(plat::CButton& button, DWORD style, RECT rc, UINT id, const wchar_t* text = L"OK") {
    ASSERT_TRUE(button.Create(text, WS_VISIBLE | style, rc, m_parent, id));
    plat::RunUntilIdle();
    Log().clear();
  }
  // Holds every WM_COMMAND the parent got as (id, code), so comparing the full list also catches
  // an unexpected notification.
  std::vector<std::pair<int, int>> Clicks() const { return Commands(m_parent->GetSafeHwnd()); }

  plat::CWnd* m_parent = nullptr;
};

using Clicked = std::vector<std::pair<int, int>>;

TEST_F(ButtonControl, ReleaseInsideClicksOnceAndDragOffCancels) {
  plat::CButton ok;
  Make(ok, plat::BS_DEFPUSHBUTTON, RECT{10, 10, 90, 40}, 1);
  // The press is split from the release to check the state in between: the button takes the
  // capture and the focus and looks pushed.
  plat::InjectMouseMove(20, 20);
  plat::InjectMouseButton(20, 20, 0, true);
  plat::RunUntilIdle();
  EXPECT_EQ(plat::GetCapture(), ok.GetSafeHwnd());
  EXPECT_EQ(plat::GetFocus(), ok.GetSafeHwnd());
  EXPECT_EQ(ok.GetState() & plat::BST_PUSHED, plat::BST_PUSHED);
  // This point is outside the button, but the capture still brings it the mouse messages, so it
  // can draw itself up and later see the release.
  plat::InjectMouseMove(200, 150);
  plat::RunUntilIdle();
  EXPECT_EQ(ok.GetState() & plat::BST_PUSHED, 0u);  // shown up while the mouse is off
  plat::InjectMouseButton(200, 150, 0, false);
  plat::RunUntilIdle();
  EXPECT_TRUE(Clicks().empty());
  EXPECT_EQ(plat::GetCapture(), nullptr);

  // After the cancelled press a normal click must still work, and it gives exactly one command.
  plat::InjectClick(30, 30);
  plat::RunUntilIdle();
  EXPECT_EQ(Clicks(), (Clicked{{1, plat::BN_CLICKED}}));
  EXPECT_EQ(ok.GetState() & plat::BST_PUSHED, 0u);
}

TEST_F(ButtonControl, KeysClickTheFocusedButton) {
  plat::CButton push;
  plat::CButton check;
  Make(push, plat::BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 2);
  Make(check, plat::BS_AUTOCHECKBOX, RECT{10, 50, 150, 70}, 3, L"Sound");
  push.SetFocus();
  // Enter clicks as it goes down, Space only as it comes up. With Space still held, the log
  // therefore has one click while the button already looks pushed.
  plat::InjectKey(VK_RETURN, true);
  plat::InjectKey(VK_RETURN, false);
  plat::InjectKey(VK_SPACE, true);
  plat::RunUntilIdle();
  EXPECT_EQ(Clicks(), (Clicked{{2, plat::BN_CLICKED}}));  // Space clicks on release
  EXPECT_EQ(push.GetState() & plat::BST_PUSHED, plat::BST_PUSHED);
  plat::InjectKey(VK_SPACE, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Clicks().size(), 2u);
  Log().clear();
  check.SetFocus();
  plat::InjectKey(VK_RETURN, true);  // Enter is no click for a check box
  plat::InjectKey(VK_SPACE, true);
  plat::InjectKey(VK_SPACE, false);
  plat::RunUntilIdle();
  EXPECT_EQ(Clicks(), (Clicked{{3, plat::BN_CLICKED}}));
  EXPECT_EQ(check.GetCheck(), 1);
}

// Both radio buttons share the parent and form one group, so checking one clears the other, while
// the check box keeps its own state.
TEST_F(ButtonControl, AutomaticChecksAndRadioGroups) {
  plat::CButton box;
  plat::CButton a;
  plat::CButton b;
  Make(box, plat::BS_AUTOCHECKBOX, RECT{10, 10, 150, 30}, 4, L"Box");
  Make(a, plat::BS_AUTORADIOBUTTON, RECT{10, 40, 150, 60}, 5, L"A");
  Make(b, plat::BS_AUTORADIOBUTTON, RECT{10, 70, 150, 90}, 6, L"B");
  struct Step {
    int x, y, box, a, b;
  };
  // Each row is a click point and the checks expected after it for box, A and B. The clicks turn
  // the box on, check A, move the check to B, and turn the box off. The last one hits B again,
  // which stays checked.
  const Step steps[] = {{20, 20, 1, 0, 0}, {20, 50, 1, 1, 0}, {20, 80, 1, 0, 1}, {20, 20, 0, 0, 1}, {20, 80, 0, 0, 1}};
  for (const Step& s : steps) {
    plat::InjectClick(s.x, s.y);
    plat::RunUntilIdle();
    EXPECT_EQ(box.GetCheck(), s.box) << s.x << "," << s.y;
    EXPECT_EQ(a.GetCheck(), s.a) << s.x << "," << s.y;
    EXPECT_EQ(b.GetCheck(), s.b) << s.x << "," << s.y;
  }
  // The click on the already checked B notifies the parent too, hence five commands for five
  // clicks.
  EXPECT_EQ(Clicks().size(), 5u);
}

TEST_F(ButtonControl, DisabledButtonsAndPushButtonsIgnoreWhatIsNotForThem) {
  plat::CButton push;
  Make(push, plat::BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 7);
  // A push button has no check state, so setting one leaves it at 0.
  push.SetCheck(1);
  EXPECT_EQ(push.GetCheck(), 0);
  EXPECT_EQ(push.SendMessage(plat::WM_GETDLGCODE), plat::DLGC_BUTTON | plat::DLGC_UNDEFPUSHBUTTON);
  // The new style also changes the answer to WM_GETDLGCODE, by which a dialog tells its default
  // button from the others.
  push.SetButtonStyle(plat::BS_DEFPUSHBUTTON);
  EXPECT_EQ(push.GetButtonStyle(), plat::BS_DEFPUSHBUTTON);
  EXPECT_EQ(push.SendMessage(plat::WM_GETDLGCODE), plat::DLGC_BUTTON | plat::DLGC_DEFPUSHBUTTON);
  // A disabled button ignores both the mouse and a BM_CLICK sent straight to it.
  push.EnableWindow(FALSE);
  plat::InjectClick(20, 20);
  push.SendMessage(plat::BM_CLICK);
  plat::RunUntilIdle();
  EXPECT_TRUE(Clicks().empty());
  push.EnableWindow(TRUE);
  // SendMessage returns after the click is handled, so no messages need to be run before the
  // check.
  push.SendMessage(plat::BM_CLICK);
  EXPECT_EQ(Clicks(), (Clicked{{7, plat::BN_CLICKED}}));
}

TEST_F(ButtonControl, PaintsTheParentsBrushAndTheFace) {
  HBRUSH blue = plat::CreateSolidBrush(RGB(0, 0, 255));
  // Set before the button exists, so that its first painting already asks the parent for the
  // brush.
  wintest::Handlers()[{m_parent->GetSafeHwnd(), plat::WM_CTLCOLORBTN}] = [&](HWND, UINT, WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(blue);
  };
  plat::CButton push;
  // With no text, the centre pixel shows the brush and not a letter. The right and bottom edges
  // are exclusive, so the last pixel of the button is (89, 39).
  Make(push, plat::BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 8, L"");
  EXPECT_EQ(Pixel(50, 25), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(10, 10), plat::GetSysColor(plat::COLOR_3DHIGHLIGHT));
  EXPECT_EQ(Pixel(89, 39), plat::GetSysColor(plat::COLOR_3DDKSHADOW));
  // The handler hands out the brush, so it is removed before the brush is deleted.
  wintest::Handlers().clear();
  plat::DeleteObject(blue);
}

// A check box one text line high shows its focus round its label: the mark's square is drawn as
// without focus, and what focus adds lies to the right of the square.
TEST_F(ButtonControl, ACheckBoxShowsItsFocusRoundItsLabelBesideTheMark) {
  // The two boxes differ only in place and focus, so any pixel that differs between them belongs
  // to the focus.
  plat::CButton plain;
  plat::CButton focused;
  Make(plain, plat::BS_AUTOCHECKBOX, RECT{10, 10, 110, 24}, 7, L"Show Panel");
  Make(focused, plat::BS_AUTOCHECKBOX, RECT{10, 40, 110, 54}, 8, L"Show Panel");
  focused.SetFocus();
  plat::RunUntilIdle();
  const plat::Surface& screen = plat::Desktop::Get().Screen();
  POINT a{0, 0};
  POINT b{0, 0};
  plat::ClientToScreen(plain.GetSafeHwnd(), &a);
  plat::ClientToScreen(focused.GetSafeHwnd(), &b);
  int added = 0;
  // Starts past the last column, 99, so the first differing pixel replaces it. With no difference
  // it would stay 100 and pass the last check, which is why the number of differing pixels is
  // checked first.
  int firstColumn = 100;
  // Both rectangles are 100 by 14 pixels, for example 110 - 10 and 24 - 10.
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (screen.ColorAt(a.x + x, a.y + y) == screen.ColorAt(b.x + x, b.y + y)) continue;
      ++added;
      firstColumn = std::min(firstColumn, x);
    }
  }
  EXPECT_GT(added, 20) << "the focus is shown";
  EXPECT_GE(firstColumn, 13) << "the focus crosses the 13-pixel mark";
}

}  // namespace
