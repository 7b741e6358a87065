/*
 * Drives a TImageButton through injected pointer input and checks which state image it shows,
 * where its text lies and what its parent is told. The fixture supplies a parent window and a text
 * manager with three styles, Make creates a visible button on them, and each test then alternates
 * injected input with running the message loop. Input takes effect only once the loop has run, so
 * the checks follow RunUntilIdle.
 */
#include "resources/TImageButton.h"

#include "framework/ScreenFixture.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "platform/window/InputApi.h"

namespace {

class ImageButton : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // These numbers are the style ids that Make hands to Create, so they have to be registered
    // before a button is made.
    for (int n : {72, 73, 74}) {
      m_text.AddStyle(new TTextStyle(12, L"Arial", 400, false, false, false, false, false, 0), n);
    }
  }
  std::unique_ptr<TImageButton> Make(const wchar_t* text, RECT rc, int align = 0) {
    auto b = std::make_unique<TImageButton>(0);
    b->SetTextManager(&m_text);
    b->SetAlign(align);
    EXPECT_TRUE(b->Create(text, rc.left, rc.top, rc.right, rc.bottom, m_pParent, 72, 73, 74));
    b->ShowWindow(SW_SHOW);
    b->SetNotifyMode(0);
    b->SetCommand(9);
    plat::RunUntilIdle();
    return b;
  }

  TTextManager m_text;
};

TEST_P(ImageButton, PlacementEightPutsTheTextInTheBottomRightCorner) {
  auto b = Make(L"Hide", RECT{10, 10, 110, 40}, 8);
  // The hit rectangle is relative to the button's own window, which is 110 - 10 = 100 wide and 40
  // - 10 = 30 high, so text in the corner ends at exactly 100 and 30.
  const RECT hit = *b->GetHitRect();
  ASSERT_GT(hit.right - hit.left, 0);
  EXPECT_EQ(hit.right, 100);
  EXPECT_EQ(hit.bottom, 30);
  EXPECT_EQ(b->GetTextOffset().x, 100 - (hit.right - hit.left));
  EXPECT_EQ(b->GetStateImageCount(), 6);
}

TEST_P(ImageButton, AClickOnTheTextSelectsAndNotifiesOnce) {
  auto b = Make(L"Hide", RECT{10, 10, 210, 40});
  const RECT hit = *b->GetHitRect();
  // Injected positions are relative to the parent, so the button's corner at 10, 10 is added to
  // the middle of the text.
  const int x = 10 + (hit.left + hit.right) / 2;
  const int y = 10 + (hit.top + hit.bottom) / 2;
  InjectMove(x, y);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetFrame(), 1);
  InjectButton(x, y, true);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetFrame(), 5);
  InjectButton(x, y, false);
  plat::RunUntilIdle();
  EXPECT_EQ(b->GetFrame(), 4);
  EXPECT_EQ(m_pParent->Count(WM_TOY_CLICKED), 1);
  EXPECT_TRUE(b->IsChecked());
  InjectMove(x + 1, y);  // the capture went with the click: the next move takes it again
  InjectMove(300, 250);
  plat::RunUntilIdle();
  // Leaving the button shows frame 0 although it is still checked. Frame 4 comes back below when
  // the button is enabled again.
  EXPECT_EQ(b->GetFrame(), 0);
  EXPECT_TRUE(b->IsChecked());
  b->Enable(FALSE);
  EXPECT_EQ(b->GetFrame(), 2);
  b->Enable(TRUE);
  EXPECT_EQ(b->GetFrame(), 4);
}

TEST_P(ImageButton, OutsideTheTextIsNoClick) {
  auto b = Make(L"Hide", RECT{10, 10, 210, 40});
  InjectClick(200, 35);  // inside the window, right of the text
  plat::RunUntilIdle();
  EXPECT_EQ(m_pParent->Count(WM_TOY_CLICKED), 0);
  EXPECT_FALSE(b->IsChecked());
}

TEST_P(ImageButton, OneStateLabelsIgnoreCheckingAndTheSameText) {
  TImageButton label(plat::DT_RIGHT);
  label.SetTextManager(&m_text);
  ASSERT_TRUE(label.CreateEx(L"Label", 10, 50, 210, 80, m_pParent, 72));
  EXPECT_EQ(label.SetChecked(1), 0);
  label.Enable(FALSE);
  EXPECT_EQ(label.GetFrame(), 0);
  const RECT hit = *label.GetHitRect();
  EXPECT_GT(label.GetTextOffset().x, 100);  // placed at the right
  label.SetText(L"Label");
  EXPECT_EQ(label.GetHitRect()->right, hit.right);
  EXPECT_EQ(label.GetStateImageCount(), 1);
}

// Each test runs twice, once for each value of the display parameter.
INSTANTIATE_TEST_SUITE_P(Displays, ImageButton, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
