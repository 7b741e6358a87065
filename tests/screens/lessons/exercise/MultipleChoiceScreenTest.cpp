// The listening multiple choice on the dialog exercises of chapter 03 (canvas 511), with the
// window timers on a clock of the test's: the question said 500 ms after it shows, a row clicked
// once (a second click ignored), the next question 1500 ms later and the last answer ending the
// run at once, the score shown and stored (and read back after signing in again); a run without
// score stores nothing; a host-driven run says nothing, adds its right answers to the host's
// running total once and tells the host it has finished.
#include <functional>
#include <optional>

#include "ExerciseScreenFixture.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TEdit.h"
#include "platform/window/MessageApi.h"

namespace {

constexpr int kQuestions = 4;  // the sample's activity 11: questions 1, 2, 3 and 6

class MultipleChoiceScreenTest : public extest::ExerciseScreenFixture {
 protected:
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    m_pScreen = OpenExercises(L"03", 511);
    ASSERT_NE(m_pScreen, nullptr);
    m_now = plat::MessageClockNow();
    plat::SetMessageClock([this] { return m_now; });
  }
  void TearDown() override {
    plat::SetWindowProcHook({});
    ExerciseScreenFixture::TearDown();
  }
  CExMultipleChoice* Open() {
    const int index = IndexOfType(*m_pScreen, 30);
    if (index < 0) return nullptr;
    Choose(*m_pScreen, index);
    return dynamic_cast<CExMultipleChoice*>(m_pScreen->GetPlayer());
  }
  void Wait(DWORD ms) {
    m_now += ms;
    Settle();
  }
  // The row (1..4) whose answer is the question's own word: the shown phrase ends with the
  // question row's text ("the street" for "street"); -1 for none.
  static int RightRow(const CExMultipleChoice& dialog) {
    const std::wstring word = dialog.GetRowText(0)->GetWindowText();
    for (int row = 1; row < CExMultipleChoice::kRows; ++row) {
      const TEdit* edit = dialog.GetRowText(row);
      if (!edit || !edit->IsWindowVisible()) continue;
      const std::wstring text = edit->GetWindowText();
      if (text.size() > word.size() && text.compare(text.size() - word.size(), word.size(), word) == 0 &&
          text[text.size() - word.size() - 1] == L' ')
        return row;
    }
    return -1;
  }
  static int WrongRow(const CExMultipleChoice& dialog) {
    const int right = RightRow(dialog);
    for (int row = 1; row < CExMultipleChoice::kRows; ++row) {
      const TEdit* edit = dialog.GetRowText(row);
      if (row != right && edit && edit->IsWindowVisible()) return row;
    }
    return -1;
  }
  // A click on a row's text, as the learner gives it.
  void ClickRow(const CExMultipleChoice& dialog, int row) {
    const POINT at = Centre(*dialog.GetRowText(row));
    plat::InjectMouseMove(at.x, at.y);
    plat::InjectClick(at.x, at.y);
    Settle();
  }
  CCanvasExercise* m_pScreen = nullptr;
  DWORD m_now = 0;
};

TEST_F(MultipleChoiceScreenTest, TheQuestionIsSaidHalfASecondAfterItShows) {
  CExMultipleChoice* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetQuestionCount(), kQuestions);
  EXPECT_EQ(dialog->CounterText(), L"1 of 4");
  EXPECT_TRUE(dialog->GetRowText(0)->IsWindowVisible());
  EXPECT_EQ(dialog->GetRowText(0)->GetWindowText(), L"street") << "question 1 is the word of vocabulary 1";
  int shown = 0;
  for (int row = 1; row < CExMultipleChoice::kRows; ++row) shown += dialog->GetRowText(row)->IsWindowVisible() ? 1 : 0;
  EXPECT_EQ(shown, 3) << "question 1 has three answers";
  EXPECT_NE(RightRow(*dialog), -1);

  Wait(499);
  EXPECT_TRUE(dialog->GetLastSound().empty()) << dialog->GetLastSound();
  Wait(1);
  EXPECT_EQ(dialog->GetLastSound(), L"SND_03_VC03S0001");
}

TEST_F(MultipleChoiceScreenTest, ARowAnswersOnceAndTheNextQuestionFollows) {
  CExMultipleChoice* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  Wait(500);
  const int wrong = WrongRow(*dialog);
  const int right = RightRow(*dialog);
  ASSERT_GT(wrong, 0);
  ClickRow(*dialog, wrong);
  EXPECT_EQ(dialog->GetLastSound(), L"SND_EX_WRONG");
  EXPECT_EQ(dialog->GetCorrectCount(), 0);
  ASSERT_NE(dialog->GetRowMark(wrong), nullptr);
  EXPECT_TRUE(dialog->GetRowMark(wrong)->IsWindowVisible());
  EXPECT_EQ(dialog->GetRowMark(wrong)->GetCurrentFrame(), 1) << "the wrong mark";

  ClickRow(*dialog, right);
  EXPECT_EQ(dialog->GetCorrectCount(), 0) << "a second click on the same question is ignored";
  EXPECT_FALSE(dialog->GetRowMark(right)->IsWindowVisible());
  EXPECT_EQ(dialog->GetCurrentQuestion(), 0);

  Wait(1499);
  EXPECT_EQ(dialog->GetCurrentQuestion(), 0);
  Wait(1);
  EXPECT_EQ(dialog->GetCurrentQuestion(), 1);
  EXPECT_EQ(dialog->CounterText(), L"2 of 4");
  EXPECT_EQ(dialog->GetRowText(0)->GetWindowText(), L"bus");
  EXPECT_FALSE(dialog->GetRowMark(wrong)->IsWindowVisible());
  Wait(500);
  EXPECT_EQ(dialog->GetLastSound(), L"SND_03_VC03S0002");

  ClickRow(*dialog, RightRow(*dialog));
  EXPECT_EQ(dialog->GetCorrectCount(), 1);
  EXPECT_EQ(dialog->GetLastSound(), L"SND_EX_CORRECT");
  EXPECT_EQ(dialog->GetRowMark(RightRow(*dialog))->GetCurrentFrame(), 0) << "the right mark";
}

TEST_F(MultipleChoiceScreenTest, TheLastAnswerEndsTheRunAndTheScoreIsStored) {
  CExMultipleChoice* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Right, right, wrong, right: 3 of 4.
  for (int q = 0; q < kQuestions; ++q) {
    ASSERT_EQ(dialog->GetCurrentQuestion(), q);
    const int row = q == 2 ? WrongRow(*dialog) : RightRow(*dialog);
    ASSERT_GT(row, 0);
    ClickRow(*dialog, row);
    if (q + 1 < kQuestions) Wait(1500);
  }
  EXPECT_EQ(dialog->GetCorrectCount(), 3);
  EXPECT_EQ(dialog->GetQuestionsLeft(), 0);
  ASSERT_NE(dialog->GetScoreText(), nullptr);
  EXPECT_TRUE(dialog->GetScoreText()->IsWindowVisible()) << "shown at once, with no wait";
  EXPECT_EQ(dialog->GetScoreText()->GetWindowText(), L"Score: 75 %");
  int total = 0;
  EXPECT_EQ(Stored(L"03", 8, 30, 0, &total), 3);
  EXPECT_EQ(total, 4);
  // A first attempt stays: playing again with everything right does not replace it.
  dialog->OnExerciseCommand(CExMultipleChoice::kRestart, 0);
  Settle();
  EXPECT_EQ(dialog->GetQuestionsLeft(), kQuestions);
  EXPECT_FALSE(dialog->GetScoreText()->IsWindowVisible());
  for (int q = 0; q < kQuestions; ++q) {
    ClickRow(*dialog, RightRow(*dialog));
    if (q + 1 < kQuestions) Wait(1500);
  }
  EXPECT_EQ(dialog->GetCorrectCount(), kQuestions);
  EXPECT_EQ(dialog->GetScoreText()->GetWindowText(), L"Score: 100 %");
  EXPECT_EQ(Stored(L"03", 8, 30, 0, &total), 3);

  Frame()->SaveUserData();
  SignIn(L"Tess");
  EXPECT_EQ(Stored(L"03", 8, 30, 0, &total), 3);
  EXPECT_EQ(total, 4);
}

TEST_F(MultipleChoiceScreenTest, ARunWithoutScoreStoresNothing) {
  // The dialog made as the screen makes it, with the no-score value set.
  CExMultipleChoice dialog(m_pScreen, 0, 1);
  ASSERT_TRUE(dialog.Create(CExMultipleChoice::kTemplate, m_pScreen));
  dialog.MoveWindow(m_pScreen->GetExerciseAreaRect(), TRUE);
  dialog.ShowWindow(SW_SHOW);
  Settle();
  ASSERT_EQ(dialog.GetQuestionCount(), kQuestions);
  for (int q = 0; q < kQuestions; ++q) {
    dialog.SendMessage(TEdit::kButtonReleased, static_cast<WPARAM>(CExMultipleChoice::kFirstText + RightRow(dialog)), 0);
    Wait(1500);
  }
  EXPECT_EQ(dialog.GetCorrectCount(), kQuestions);
  EXPECT_EQ(dialog.GetQuestionsLeft(), 0);
  EXPECT_FALSE(dialog.GetScoreText()->IsWindowVisible());
  EXPECT_EQ(Stored(L"03", 8, 30, 0), -1);
  dialog.DestroyWindow();
}

TEST_F(MultipleChoiceScreenTest, AHostDrivenRunAddsItsRightAnswersOnceAndTellsTheHost) {
  int finished = 0;
  const HWND host = m_pScreen->m_hWnd;
  plat::SetWindowProcHook([&finished, host](const plat::MSG& msg) {
    if (msg.hwnd == host && msg.message == WM_EXERCISE_BUTTON && msg.wParam == CExerciseDlg::kFinished) ++finished;
  });
  const int before = m_pScreen->GetRunningTotal();
  CExMultipleChoice dialog(m_pScreen, 1, 0);
  ASSERT_TRUE(dialog.Create(CExMultipleChoice::kTemplate, m_pScreen));
  dialog.MoveWindow(m_pScreen->GetExerciseAreaRect(), TRUE);
  dialog.ShowWindow(SW_SHOW);
  Settle();
  ASSERT_EQ(dialog.GetQuestionCount(), kQuestions) << "a host-driven run counts its questions too";
  Wait(500);
  EXPECT_TRUE(dialog.GetLastSound().empty()) << "a host-driven run says nothing by itself";
  for (int row = 0; row < CExMultipleChoice::kRows; ++row) EXPECT_FALSE(dialog.GetRowText(row) == nullptr);
  for (int q = 0; q < kQuestions; ++q) {
    const int row = q == 0 ? WrongRow(dialog) : RightRow(dialog);
    dialog.SendMessage(TEdit::kButtonReleased, static_cast<WPARAM>(CExMultipleChoice::kFirstText + row), 0);
    Wait(1500);
  }
  EXPECT_EQ(dialog.GetQuestionsLeft(), 0);
  EXPECT_EQ(m_pScreen->GetRunningTotal(), before + 3);
  EXPECT_EQ(finished, 1);
  // More commands after the end add nothing and post nothing again.
  dialog.OnExerciseCommand(CExMultipleChoice::kNext, 0);
  dialog.OnExerciseCommand(CExMultipleChoice::kRestart, 0);
  Settle();
  EXPECT_EQ(m_pScreen->GetRunningTotal(), before + 3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Stored(L"03", 8, 30, 0), -1) << "the host keeps the score of a host-driven run";
  dialog.DestroyWindow();
}

}  // namespace
