// The special-character bar on the screen fixture: when the course allows one, its show count,
// its buttons from the course language's characters, typing into the focused edit field, and a
// position kept across a drag, a hide and a show.
#include <algorithm>

#include "PanelHost.h"
#include "app/CharBarDlg.h"
#include "app/ProgramResources.h"
#include "platform/controls/EditControl.h"
#include "platform/window/InputApi.h"
#include "platform/window/WindowApi.h"

namespace {

class CharBar : public paneltest::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ASSERT_TRUE(LoadProgramResources());
  }
  void TearDown() override {
    if (m_bar.GetBar() && m_bar.GetBar()->m_hWnd) m_bar.GetBar()->DestroyWindow();
    PanelFixture::TearDown();
  }
  void Define(std::initializer_list<const wchar_t*> lines) { m_pApp->Define(lines); }
  POINT Show(BOOL show, const POINT* at = nullptr) {
    const POINT p = m_bar.Show(*m_pFrame, show, at);
    Settle();
    return p;
  }
  bool Visible() const { return m_bar.GetBar() && m_bar.GetBar()->IsWindowVisible(); }
  // Presses and releases the left button at a point of the screen.
  void ClickScreen(int x, int y) {
    plat::InjectMouseMove(x, y);
    Settle();
    plat::InjectMouseButton(x, y, 0, true);
    Settle();
    plat::InjectMouseButton(x, y, 0, false);
    Settle();
  }
  CharBarHost m_bar;
};

TEST_P(CharBar, AnEnglishCourseWithTheDefaultBarShowsNone) {
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"Default\"", L"Language = \"English\"",
          L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  EXPECT_EQ(Show(TRUE).x, 0);
  EXPECT_EQ(m_bar.GetBar(), nullptr);
  EXPECT_EQ(m_bar.GetShowCount(), 0);
}

TEST_P(CharBar, NoBarWhenTheCourseNeedsNone) {
  Define({L"NEED_CHARBAR = 0", L"SET_CHARBAR = \"English\"", L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  Show(TRUE);
  EXPECT_EQ(m_bar.GetBar(), nullptr);
}

TEST_P(CharBar, TheShowCountKeepsTheBarForItsLastUser) {
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"English\"", L"Language = \"French\"",
          L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  Show(FALSE);  // a hide first: nothing made, the count stays 0
  EXPECT_EQ(m_bar.GetBar(), nullptr);
  EXPECT_EQ(m_bar.GetShowCount(), 0);
  Show(TRUE);
  Show(TRUE);
  ASSERT_NE(m_bar.GetBar(), nullptr);
  EXPECT_TRUE(Visible());
  Show(FALSE);
  EXPECT_TRUE(Visible());
  Show(FALSE);
  EXPECT_FALSE(Visible());
  Show(FALSE);
  EXPECT_EQ(m_bar.GetShowCount(), 0);
}

TEST_P(CharBar, ThreeCodesGiveThreeButtonsThatTypeIntoTheEditTheUserClicked) {
  // The French course chooses English's bar by name: that bar is used, whatever Language says.
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"English\"", L"Language = \"French\"",
          L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  plat::CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 34}, &m_host, 40));
  const POINT place{300, 240};  // clear of the edit field
  Show(TRUE, &place);
  CCharBarDlg& bar = *m_bar.GetBar();
  EXPECT_EQ(bar.GetCharacters(), (std::vector<UINT>{224, 231, 233}));
  RECT rc;
  bar.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 3 * 24);  // three 24 x 24 buttons from the top of 10
  EXPECT_EQ(rc.bottom - rc.top, 10 + 24);

  // The user clicks into the field and types, then clicks the bar's buttons and types on.
  RECT field;
  edit.GetWindowRect(&field);
  ClickScreen((field.left + field.right) / 2, (field.top + field.bottom) / 2);
  ASSERT_EQ(plat::GetFocus(), edit.m_hWnd);
  plat::InjectChar(L'a');
  Settle();
  for (int i = 0; i < 3; ++i) {
    RECT button;
    bar.GetButton(i)->GetWindowRect(&button);
    EXPECT_EQ(button.left - rc.left, 24 * i);
    EXPECT_EQ(button.top - rc.top, 10);
    ClickScreen(button.left + 12, button.top + 12);
    EXPECT_EQ(plat::GetFocus(), edit.m_hWnd) << "after button " << i;
  }
  ClickScreen(rc.left + 3 * 24 - 12, rc.top + 22);  // é once more
  plat::InjectChar(L'z');
  Settle();
  EXPECT_EQ(plat::GetFocus(), edit.m_hWnd);
  EXPECT_EQ(plat::GetWindowTextW(edit.m_hWnd), L"a\u00e0\u00e7\u00e9\u00e9z");
  // The bar is still in front of the frame whose field took the focus back.
  EXPECT_TRUE(Visible());
  EXPECT_EQ(plat::WindowFromPoint(POINT{rc.left + 12, rc.top + 22}), bar.GetButton(0)->m_hWnd);
  edit.DestroyWindow();
}

TEST_P(CharBar, ABadFieldTypesNothingAndAMissingButtonIsLeftOut) {
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"English\"", L"ENGLISH_CHARBAR_BTNS = \"224,x31,233,065\""});
  plat::CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 200, 34}, &m_host, 40));
  edit.SetFocus();
  Show(TRUE);
  CCharBarDlg& bar = *m_bar.GetBar();
  EXPECT_EQ(bar.GetCharacters(), (std::vector<UINT>{224, 0, 233, 65}));
  RECT rc;
  bar.GetWindowRect(&rc);
  EXPECT_EQ(rc.right - rc.left, 3 * 24);  // no art for a fourth button
  EXPECT_EQ(bar.GetButton(3)->m_hWnd, nullptr);
  RECT second;
  bar.GetButton(1)->GetWindowRect(&second);
  ClickScreen(second.left + 12, second.top + 12);
  EXPECT_EQ(plat::GetWindowTextW(edit.m_hWnd), L"");
  edit.DestroyWindow();
}

TEST_P(CharBar, ADraggedBarComesBackWhereTheUserLeftIt) {
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"English\"", L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  const POINT first{261, 198};
  POINT at = Show(TRUE, &first);
  EXPECT_EQ(at.x, first.x);
  EXPECT_EQ(at.y, first.y);
  RECT rc;
  m_bar.GetBar()->GetWindowRect(&rc);
  // Drag by the strip above the buttons.
  plat::InjectMouseMove(rc.left + 30, rc.top + 4);
  Settle();
  plat::InjectMouseButton(rc.left + 30, rc.top + 4, 0, true);
  Settle();
  plat::InjectMouseMove(rc.left + 70, rc.top + 24);
  Settle();
  plat::InjectMouseButton(rc.left + 70, rc.top + 24, 0, false);
  Settle();
  at = Show(FALSE);
  EXPECT_EQ(at.x, first.x + 40);
  EXPECT_EQ(at.y, first.y + 20);
  EXPECT_FALSE(Visible());
  const POINT back = Show(TRUE, &at);
  EXPECT_EQ(back.x, at.x);
  EXPECT_EQ(back.y, at.y);
  EXPECT_TRUE(Visible());
}

// The bar beside the field the user typed into with it, the pointer resting on its third button.
TEST_P(CharBar, TheBarAndTheFieldItTypedInto) {
  Define({L"NEED_CHARBAR = 1", L"SET_CHARBAR = \"English\"", L"ENGLISH_CHARBAR_BTNS = \"224,231,233\""});
  plat::CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 150, 34}, &m_host, 40));
  RECT field;
  edit.GetWindowRect(&field);
  POINT place{field.right + 10, field.top - 10};
  m_pFrame->ScreenToClient(&place);
  Show(TRUE, &place);
  CCharBarDlg& bar = *m_bar.GetBar();
  ClickScreen(field.left + 20, (field.top + field.bottom) / 2);
  plat::InjectChar(L'd');
  Settle();
  RECT button;
  for (int i : {0, 2}) {
    bar.GetButton(i)->GetWindowRect(&button);
    ClickScreen(button.left + 12, button.top + 12);
  }
  EXPECT_EQ(plat::GetWindowTextW(edit.m_hWnd), L"d\u00e0\u00e9");
  RECT rc;
  bar.GetWindowRect(&rc);
  RECT area{field.left - 4, rc.top - 4, rc.right + 4, std::max(field.bottom, rc.bottom) + 4};
  m_pCanvas->ScreenToClient(&area);
  if (!GetParam()) {
    EXPECT_TRUE(MatchesGolden(*Grab(area), "charbar-typed"));
  }
  edit.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Displays, CharBar, ::testing::Values(false, true));

}  // namespace
