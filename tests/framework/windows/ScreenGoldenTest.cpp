// Golden pictures of a screen built from the sample course's art on the program's display path:
// the gradient backdrop, push, stretchable, text and link buttons with their labels, a phrase
// label and a list with wrapped rows, in the states injected input brings them to.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ScreenFixture.h"
#include "framework/controls/CORVListBox.h"
#include "framework/controls/TButtonFlex.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TOwnerDrawListBox.h"

namespace {

using namespace screentest;

// The controls of the screen, gone before the frame.
struct Controls {
  TButtonPush m_push;
  TButtonFlex m_flex;
  TButtonText m_text{0};
  TButtonText m_link{0};
  CORVListBox m_phrase{RGB(20, 20, 60), RGB(255, 255, 255), 1};
  TOwnerDrawListBox m_list{0, 0, 0};
};

class ScreenGolden : public ScreenFixture {
 protected:
  void TearDown() override {
    m_pControls.reset();
    ScreenFixture::TearDown();
  }
  void Build() {
    m_pControls = std::make_unique<Controls>();
    auto& [m_push, m_flex, m_text, m_link, m_phrase, m_list] = *m_pControls;
    for (int number : {1, 2, 3, 13}) m_pText->GetStyle(number)->m_crText = RGB(255, 255, 255);
    m_pText->GetStyle(1)->m_crBack = RGB(250, 250, 240);
    m_pText->GetStyle(1)->m_crText = RGB(20, 20, 60);
    m_pText->GetStyle(3)->m_crText = RGB(255, 230, 120);

    RECT pushRc{20, 16, 140, 46};
    m_push.CreateButton(L"Continue", &pushRc, m_pCanvas, 13, 13, 13, L"DEFAULT", 0);
    m_push.ShowWindow(SW_SHOW);
    m_flex.CreateButton(L"Options", 160, 14, 280, 50, m_pCanvas, 13, 13, 4, L"DEFAULT", L"", 0);
    m_flex.ShowWindow(SW_SHOW);
    m_text.CreateButton(2, L"Lesson plan", 20, 64, 140, 88, m_pCanvas, 4, 3, 1, L"DEFAULT");
    m_text.ShowWindow(SW_SHOW);
    m_link.CreateLabel(3, L"Open the dictionary", 160, 68, 300, 86, m_pCanvas);
    m_link.ShowWindow(SW_SHOW);

    m_phrase.SetPhraseMode(1);
    ASSERT_TRUE(m_phrase.Create(L"", WS_VISIBLE | WS_CHILD, RECT{20, 100, 300, 124}, m_pCanvas, 5));
    m_phrase.SetText(L"Good morning, my friend.");
    m_phrase.GetLayout().MarkPhrase(L"Good morning,", L"");

    ASSERT_TRUE(m_list.Create(WS_VISIBLE, RECT{20, 132, 140, 236}, m_pCanvas, 7, 1, 3, 4, 5));
    for (const wchar_t* row : {L"Verb Conjugations", L"Meeting People", L"Ordering a Meal at the Cafe"})
      m_list.AddItem(row, 0xFFFF, 0, 0);
    Settle();
  }
  RECT Area() const { return RECT{0, 0, 320, 244}; }

  std::unique_ptr<Controls> m_pControls;
};

TEST_P(ScreenGolden, AtRest) {
  Build();
  EXPECT_TRUE(MatchesGolden(*Grab(Area()), std::string("screen-rest-") + DisplayName({GetParam(), 0})));
}

// The pointer over the stretchable button and the phrase, the push button held down.
TEST_P(ScreenGolden, HoverAndPress) {
  Build();
  MoveTo(220, 32);
  MoveTo(60, 112);
  MoveTo(80, 30);
  Button(80, 30, true);
  EXPECT_TRUE(MatchesGolden(*Grab(Area()), std::string("screen-press-") + DisplayName({GetParam(), 0})));
  Button(80, 30, false);
}

// The pictures are of the 32-bit display. The sample course's art is not made for the palette
// display: each picture has a colour table of its own from index 0, while that display shows a
// screen through its backdrop's entries 10 to 245 around the system's static colours, so there the
// control tests check colours by value instead.
INSTANTIATE_TEST_SUITE_P(Displays, ScreenGolden, ::testing::Values(false), DisplayName);

}  // namespace
