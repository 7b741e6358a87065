/*
 * Checks text buttons by their geometry and their stored images: where the label starts for each
 * alignment, which art frame a state shows, and which area counts for the mouse. Each button gets
 * its text and resource managers in Make, before the call that creates it looks up a style number
 * or an art name.
 */
#include "framework/controls/TButtonText.h"

#include "framework/AnimationArt.h"
#include "framework/ScreenFixture.h"
#include "framework/text/TTextManager.h"
#include "framework/text/TTextStyle.h"
#include "platform/window/InputApi.h"

namespace {

class ButtonText : public screentest::ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The two styles are equal in everything but their number, so switching between them does not
    // change the text's size.
    for (int n : {20, 21}) m_text.AddStyle(new TTextStyle(12, L"Arial", 400, false, false, false, false, false, 0), n);
    art::Animation a{8, 8, {}, 0, 0};
    // Each frame one colour but for the key pixel (0, 0), which holds a colour of its own.
    for (std::uint8_t c : {31, 32, 33, 34, 35, 36}) {
      // With a different colour in each frame, one pixel of a state image identifies its source:
      // 31 is frame 0 and 33 is frame 2.
      a.frames.push_back(art::Solid(8, 8, c));
      a.frames.back()[7 * 8] = 99;  // the bottom-left pixel, the first in the order the frames keep
    }
    m_art.Add("ANI_BUTTONS_TEXTART", a);
  }
  std::unique_ptr<TButtonText> Make(int flags) {
    auto b = std::make_unique<TButtonText>(flags);
    b->SetTextManager(&m_text);
    b->SetResourceManager(&m_art.Manager());
    return b;
  }
  static int At(const TBackDrop& image, int x, int r) { return art::IndexAt(image, x, r); }

  TTextManager m_text;
  art::ArtLibrary m_art;
};

TEST_P(ButtonText, LabelsAreCentredOrRightAligned) {
  auto centred = Make(1);
  centred->CreateLabel(20, L"Hello", 10, 10, 210, 30, m_pParent);
  const int tw = centred->GetTextWidth();
  ASSERT_GT(tw, 0);
  auto right = Make(2);
  right->CreateLabel(20, L"Hello", 10, 40, 210, 60, m_pParent);
  // The label is 210 - 10 = 200 wide, and the origin is relative to the label, not to the parent.
  EXPECT_EQ(centred->GetTextOrigin().x, (200 - tw) / 2);
  EXPECT_EQ(right->GetTextOrigin().x, 200 - tw);
  EXPECT_EQ(centred->GetTextOrigin().y, 0);
}

TEST_P(ButtonText, AFourStateArtButtonShowsFrameTwoWhenDisabled) {
  auto b = Make(0);
  b->CreateButton(20, L"Next", 10, 10, 210, 30, m_pParent, 4, 21, 1, L"DEFAULT");
  ASSERT_NE(b->GetStateImage(3), nullptr);
  EXPECT_EQ(At(*b->GetStateImage(3), 4, 4), 33);
  EXPECT_EQ(At(*b->GetStateImage(2), 4, 4), 33);
  EXPECT_EQ(At(*b->GetStateImage(0), 4, 4), 31);
}

TEST_P(ButtonText, PressingMovesTheLabelDownOnePixel) {
  // The start position is read before the press, and returning to state 1 must restore it exactly,
  // so repeated presses cannot make the text drift.
  for (int states : {2, 6}) {
    auto b = Make(0);
    b->CreateButton(20, L"Go", 10, 10, 210, 30, m_pParent, states, 21, 0, L"");
    const int y = b->GetTextOrigin().y;
    b->ShowState(2, FALSE);
    EXPECT_EQ(b->GetTextOrigin().y, y + 1) << states;
    b->ShowState(1, FALSE);
    EXPECT_EQ(b->GetTextOrigin().y, y) << states;
  }
}

TEST_P(ButtonText, WithArtTheMouseCountsFromTheLeftEdgeToTheTextsEnd) {
  auto b = Make(0);
  b->SetTextPosition(3);  // beside the art, vertically centred
  b->CreateButton(20, L"Next", 10, 10, 210, 50, m_pParent, 4, 21, 1, L"DEFAULT");
  const RECT hit = b->GetHitRect();
  EXPECT_EQ(hit.left, 0);
  EXPECT_TRUE(b->HitTest(2, (hit.top + hit.bottom) / 2));
  EXPECT_FALSE(b->HitTest(2, hit.top - 1));
  // The right edge itself is already outside, as usual for a RECT, while x = 2 over the art counts
  // as inside.
  EXPECT_FALSE(b->HitTest(hit.right, (hit.top + hit.bottom) / 2));
  b->SetText(L"Next");  // the same text: nothing changes
  EXPECT_EQ(b->GetHitRect().right, hit.right);
}

INSTANTIATE_TEST_SUITE_P(Displays, ButtonText, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
