// The exercise screens as the learner sees them, on chapter 03 with the window timers on a clock
// of the test's and the shuffles seeded: the drag and match after a right and a wrong drop, the
// multiple choice with a row's mark, the typed fill-in with a right and a wrong blank, and the
// first grammar topic's page.
#include <chrono>

#include "ExerciseScreenFixture.h"
#include "exercises/CExFillInBlank.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TEdit.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/core/Random.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/MessageApi.h"

namespace {

class ExerciseGoldenTest : public extest::ExerciseScreenFixture {
 protected:
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    m_now = plat::MessageClockNow();
    plat::SetMessageClock([this] { return m_now; });
  }
  // The screen's client area, redrawn, against the golden picture.
  void Shoot(TCanvas& screen, const std::string& golden) {
    // The pointer away from every control, so that no hover shows.
    plat::InjectMouseMove(0, 0);
    Settle();
    screen.Invalidate(TRUE);
    screen.UpdateWindow();
    Settle();
    RECT rc;
    screen.GetClientRect(&rc);
    const auto shot = Grab(screen, rc);
    EXPECT_TRUE(plat::test::MatchesGolden(*shot, golden));
  }
  // Opens the menu item of that type through its sub-menu entry, which also titles the screen,
  // with the shuffles seeded (another item first when it is open).
  CExerciseDlg* OpenSeeded(CCanvasExercise& screen, int type, int other) {
    if (screen.GetSelectedId() == IndexOfType(screen, type)) Choose(screen, IndexOfType(screen, other));
    plat::srand(5);
    Command(screen, CCanvasExercise::kSubMenuBase + IndexOfType(screen, type));
    return screen.GetPlayer();
  }
  DWORD m_now = 0;
};

TEST_F(ExerciseGoldenTest, DragAndMatchAfterARightAndAWrongDrop) {
  CCanvasExercise* screen = OpenExercises(L"03", 511);
  ASSERT_NE(screen, nullptr);
  auto* dialog = dynamic_cast<CExDragAndMatch*>(OpenSeeded(*screen, 13, 30));
  ASSERT_NE(dialog, nullptr);
  const auto& targets = dialog->GetTargets();
  ASSERT_GE(targets.size(), 2u);
  DragOnto(*ItemFor(*dialog, *targets[0], true), *targets[0]);
  DragOnto(*ItemFor(*dialog, *targets[1], false), *targets[1]);
  EXPECT_EQ(dialog->GetRightDrops(), 1);
  EXPECT_EQ(dialog->GetWrongDrops(), 1);
  Shoot(*screen, "exercise-drag-and-match");
}

TEST_F(ExerciseGoldenTest, MultipleChoiceWithTheRightMark) {
  CCanvasExercise* screen = OpenExercises(L"03", 511);
  ASSERT_NE(screen, nullptr);
  auto* dialog = dynamic_cast<CExMultipleChoice*>(OpenSeeded(*screen, 30, 13));
  ASSERT_NE(dialog, nullptr);
  // The row whose phrase ends with the question's word is the right one.
  const std::wstring word = dialog->GetRowText(0)->GetWindowText();
  int right = -1;
  for (int row = 1; row < CExMultipleChoice::kRows; ++row) {
    const std::wstring text = dialog->GetRowText(row)->GetWindowText();
    if (dialog->GetRowText(row)->IsWindowVisible() && text == L"the " + word) right = row;
  }
  ASSERT_GT(right, 0);
  dialog->SendMessage(TEdit::kButtonReleased, static_cast<WPARAM>(CExMultipleChoice::kFirstText + right), 0);
  Settle();
  EXPECT_EQ(dialog->GetCorrectCount(), 1);
  Shoot(*screen, "exercise-multiple-choice");
}

TEST_F(ExerciseGoldenTest, TypedFillInWithARightAndAWrongBlank) {
  CCanvasExercise* screen = OpenExercises(L"03", 511);
  ASSERT_NE(screen, nullptr);
  auto* dialog = dynamic_cast<CExFillInBlank*>(OpenSeeded(*screen, 10, 13));
  ASSERT_NE(dialog, nullptr);
  std::vector<CFillInItem*> blanks;
  for (const auto& item : dialog->GetItems())
    if (item->m_kind == CFillInItem::kBlank) blanks.push_back(item.get());
  ASSERT_GE(blanks.size(), 2u);
  // Entries as the learner leaves them (the check runs when a blank loses the focus).
  const wchar_t* const entries[] = {L"va", L"leave"};
  for (int i = 0; i < 2; ++i) {
    blanks[static_cast<std::size_t>(i)]->m_pBlank->SetText(entries[i]);
    TEdit::TFinished finished{blanks[static_cast<std::size_t>(i)]->m_pBlank.get(), 0};
    for (std::size_t n = 0; n < dialog->GetItems().size(); ++n)
      if (dialog->GetItems()[n].get() == blanks[static_cast<std::size_t>(i)]) finished.data = static_cast<DWORD>(n);
    dialog->OnBlankKillFocus(&finished);
  }
  EXPECT_EQ(blanks[0]->m_pBlank->GetTextColour(), GetAppColor(L"TEAL_TEXT"));
  EXPECT_EQ(blanks[1]->m_pBlank->GetTextColour(), GetAppColor(L"RED_FLYOVER_TEXT"));
  Shoot(*screen, "exercise-fill-in-typed");
}

TEST_F(ExerciseGoldenTest, GrammarTopicPage) {
  CCanvasExercise* screen = OpenExercises(L"03", 513);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GetContentPage(), nullptr);
  const HWND browser = screen->GetContentPage()->m_hWnd;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (plat::BrowserIsLoading(browser) && std::chrono::steady_clock::now() < end) {
    Settle();
    plat::WaitMessageTimeout(20);
  }
  EXPECT_FALSE(plat::BrowserShowsErrorPage(browser));
  Shoot(*screen, "exercise-grammar-topic");
}

}  // namespace
