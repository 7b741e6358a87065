/*
 * Exercises a coloured text label in two modes: as a plain label that paints its own background,
 * and as a phrase label that tells its parent when the pointer enters or leaves a marked phrase.
 * The phrase test finds words through the label's layout, moves the pointer to them and compares
 * the recorded notifications in order.
 */
#include "framework/controls/CORVListBox.h"

#include "framework/ScreenFixture.h"
#include "platform/window/InputApi.h"
#include "platform/window/MessageApi.h"

namespace {

class ColouredLabel : public screentest::ControlFixture {
 protected:
  std::unique_ptr<CORVListBox> Make(int phraseMode) {
    auto label = std::make_unique<CORVListBox>(RGB(0, 0, 0), RGB(0, 200, 0), 52);
    label->SetPhraseMode(phraseMode);
    EXPECT_TRUE(label->Create(L"", WS_VISIBLE | WS_CHILD, RECT{10, 10, 310, 60}, m_pParent, 5));
    return label;
  }
  std::vector<WPARAM> Notes() const {
    std::vector<WPARAM> out;
    for (const screentest::Received& r : m_pParent->m_received) {
      if (r.msg == WM_LABEL_PHRASE) out.push_back(r.wParam);
    }
    return out;
  }
  // The centre of a laid-out word, in the canvas.
  POINT WordCentre(CORVListBox& label, const std::wstring& text) {
    // The word rectangles are in the label's client coordinates, while InjectMove takes canvas
    // coordinates, so the point goes through screen coordinates. The text must be laid out before
    // this is called; an unknown word fails the test and gives (0, 0).
    for (const auto& w : label.GetLayout().Words()) {
      if (w->m_strText == text) {
        POINT pt{(w->m_rcWord.left + w->m_rcWord.right) / 2, (w->m_rcWord.top + w->m_rcWord.bottom) / 2};
        label.ClientToScreen(&pt);
        m_pCanvas->ScreenToClient(&pt);
        return pt;
      }
    }
    ADD_FAILURE() << "no word";
    return POINT{};
  }
};

TEST_P(ColouredLabel, PlainLabelsAnswerTheColourRequestThemselves) {
  auto label = Make(0);
  label->SetText(L"Well done");
  plat::RunUntilIdle();
  EXPECT_EQ(label->GetWindowText(), L"Well done");
  // This point lies near the label's bottom-right corner, away from the short text, so it shows
  // the background alone.
  EXPECT_EQ(Pixel(300, 50), RGB(0, 200, 0));
  label->SetBackColor(RGB(0, 0, 200), TRUE);
  // No pumping comes between, so passing TRUE must repaint the label at once.
  EXPECT_EQ(Pixel(300, 50), RGB(0, 0, 200));
}

TEST_P(ColouredLabel, OneNotificationPerPhraseHovered) {
  auto label = Make(1);
  label->SetText(L"good morning my friend");
  label->GetLayout().MarkPhrase(L"good morning", L"");
  label->GetLayout().MarkPhrase(L"my friend", L"");
  plat::RunUntilIdle();
  for (const wchar_t* word : {L"good", L"morning"}) {
    const POINT pt = WordCentre(*label, word);
    InjectMove(pt.x, pt.y);
    plat::RunUntilIdle();
  }
  // Moving from "good" to "morning" stays within one phrase and adds no second notice. Entering
  // another phrase adds one, and leaving the label sends 0.
  EXPECT_EQ(Notes(), (std::vector<WPARAM>{999}));
  EXPECT_EQ(label->GetHoverText(), L"good morning");
  const POINT friendPt = WordCentre(*label, L"friend");
  InjectMove(friendPt.x, friendPt.y);
  plat::RunUntilIdle();
  EXPECT_EQ(Notes(), (std::vector<WPARAM>{999, 999}));
  EXPECT_EQ(label->GetHoverText(), L"my friend");
  InjectMove(390, 290);  // out of the label
  plat::RunUntilIdle();
  EXPECT_EQ(Notes(), (std::vector<WPARAM>{999, 999, 0}));
  EXPECT_EQ(plat::GetCapture(), nullptr);

  label->SetDblClkCommand(12);
  InjectButton(friendPt.x, friendPt.y, true);
  InjectButton(friendPt.x, friendPt.y, false);
  InjectButton(friendPt.x, friendPt.y, true);
  InjectButton(friendPt.x, friendPt.y, false);
  plat::RunUntilIdle();
  // Two press and release pairs at the same point form the double click. Only the last notice is
  // checked, so others may come before it.
  EXPECT_EQ(Notes().back(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Displays, ColouredLabel, ::testing::Values(false, true), screentest::DisplayName);

}  // namespace
