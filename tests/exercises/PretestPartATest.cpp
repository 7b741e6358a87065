// The pretest's multiple-choice part on chapter 03's questions (activity 11: street, bus, train
// and map with three, four, three and four answers) under a small host in the course program,
// answered by clicks on the rows, with the window timers on a clock of the test's. The seeded
// orders come from the platform generator's sequence for seed 1 (41, 18467, 6334, 26500, 19169,
// 15724, 11478, ...: odd to the front, even to the back).
#include <memory>
#include <string>
#include <vector>

#include "ExerciseTestHost.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "exercises/CPretestADlg.h"
#include "framework/controls/CAnimation.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TEdit.h"
#include "framework/controls/TPushButton.h"
#include "platform/core/Random.h"
#include "platform/window/MessageApi.h"
#include "screens/AppScreenFixture.h"

namespace {

constexpr int kTotal = 12;
constexpr int kReportValue = 5;
constexpr int kPartQuestions = 4;

class PretestPartATest : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    m_now = plat::MessageClockNow();
    plat::SetMessageClock([this] { return m_now; });
    m_pHost = std::make_unique<extest::ExerciseTestHost>(Frame());
  }
  void TearDown() override {
    m_pDialog.reset();
    m_pHost.reset();
    plat::SetMessageClock({});
    AppScreenFixture::TearDown();
  }
  CPretestADlg& Open(int total = kTotal) {
    plat::srand(1);
    m_pDialog = std::make_unique<CPretestADlg>(m_pHost.get());
    EXPECT_TRUE(m_pDialog->Create(CPretestADlg::kTemplate, &m_pHost->m_window));
    m_pDialog->MoveWindow(0, 0, 800, 600, TRUE);
    m_pHost->m_window.MoveWindow(0, 0, 800, 600, TRUE);
    m_pDialog->GoToQuestion(total, kReportValue);
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Wait(DWORD ms) {
    m_now += ms;
    Settle();
  }
  // A click in the middle of a row (0 the question, 1 to 4 the answers).
  void ClickRow(int row) {
    TEdit* edit = m_pDialog->GetRow(row);
    ASSERT_NE(edit, nullptr);
    RECT rc;
    edit->GetClientRect(&rc);
    Click(*edit, rc.right / 2, rc.bottom / 2);
  }
  bool RowShown(int row) const {
    const TEdit* edit = m_pDialog->GetRow(row);
    return edit && edit->IsWindowVisible();
  }
  std::wstring RowText(int row) const { return m_pDialog->GetRow(row)->GetWindowText(); }
  int MarkFrame(int row) const {
    const CAnimation* mark = m_pDialog->GetRowMark(row);
    return mark && mark->IsWindowVisible() ? mark->GetCurrentFrame() : -1;
  }
  std::wstring Counter() const { return m_pDialog->GetCounter()->GetWindowText(); }
  // The row of the right answer of the question shown ("the street" for the street).
  int RightRow() const {
    const std::wstring right = L"the " + RowText(0);
    for (int row = 1; row < CPretestADlg::kRows; ++row)
      if (RowShown(row) && RowText(row) == right) return row;
    return -1;
  }
  int WrongRow() const {
    const int right = RightRow();
    for (int row = 1; row < CPretestADlg::kRows; ++row)
      if (RowShown(row) && row != right) return row;
    return -1;
  }
  // A word's sound as the chapter's vocabulary names it.
  static std::wstring SoundOf(int id) {
    const DataMap* words = GetInfoManager()->GetChapterDataManager().GetIdMap(L"Vocabulary");
    const auto* word = words ? dynamic_cast<const CDATACVocabulary*>(words->Lookup(static_cast<DWORD>(id))) : nullptr;
    return word ? word->m_strSoundName : std::wstring();
  }

  DWORD m_now = 0;
  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CPretestADlg> m_pDialog;
};

TEST_F(PretestPartATest, QuestionsAndSeededAnswerOrdersComeFromTheChapter) {
  CPretestADlg& dialog = Open();
  const ExerciseQuestions& questions = dialog.GetQuestions();
  ASSERT_EQ(questions.GetCount(), kPartQuestions);
  // Worked by hand: street (1, 4, 9 with 41 odd, 18467 odd, 6334 even) gives 4, 1, 9; bus (2, 3,
  // 5, 6 with 26500 even, 19169 odd, 15724 even, 11478 even) gives 3, 2, 5, 6.
  auto ids = [&](int q) {
    std::vector<int> out;
    for (const AnswerEntry& e : questions.GetGroup(q).m_arrAnswers) out.push_back(e.m_pWord->m_iID);
    return out;
  };
  EXPECT_EQ(ids(0), (std::vector<int>{4, 1, 9}));
  EXPECT_EQ(ids(1), (std::vector<int>{3, 2, 5, 6}));
  // Shown in that order, below the question; the question has no fourth answer.
  EXPECT_EQ(RowText(0), L"street");
  EXPECT_EQ(RowText(1), L"the station");
  EXPECT_EQ(RowText(2), L"the street");
  EXPECT_EQ(RowText(3), L"the bridge");
  EXPECT_TRUE(RowShown(3));
  EXPECT_FALSE(RowShown(4));
  EXPECT_EQ(Counter(), L"Question 1 of 12");
  ASSERT_NE(dialog.GetNextButton(), nullptr);
  EXPECT_TRUE(dialog.GetNextButton()->IsWindowVisible());
}

TEST_F(PretestPartATest, AClickMarksOnceAndNextMovesOnOnce) {
  CPretestADlg& dialog = Open();
  // No fourth answer: its command changes nothing.
  dialog.OnExerciseCommand(CPretestADlg::kFirstRow + 4, 0);
  EXPECT_EQ(dialog.CanAnswer(), 1);
  const int wrong = WrongRow();
  const int right = RightRow();
  ASSERT_GT(wrong, 0);
  ASSERT_GT(right, 0);
  ClickRow(wrong);
  EXPECT_EQ(MarkFrame(wrong), 1);
  EXPECT_EQ(dialog.GetCorrectCount(), 0);
  EXPECT_EQ(dialog.GetLastSound(), L"SND_EX_WRONG");
  // A second click before the next question does nothing.
  ClickRow(right);
  EXPECT_EQ(MarkFrame(right), -1);
  EXPECT_EQ(dialog.GetCorrectCount(), 0);
  // Next within the 1500 ms moves on at once; the timer does not move on again.
  Wait(500);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 0);
  dialog.OnExerciseCommand(CPretestADlg::kNext, 0);
  Settle();
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
  Wait(1500);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
  EXPECT_EQ(Counter(), L"Question 2 of 12");
  EXPECT_EQ(MarkFrame(wrong), -1);
  // The right answer: frame 0, counted; the timer moves on after 1500 ms.
  ClickRow(RightRow());
  EXPECT_EQ(dialog.GetCorrectCount(), 1);
  EXPECT_EQ(dialog.GetLastSound(), L"SND_EX_CORRECT");
  Wait(1400);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 1);
  Wait(200);
  EXPECT_EQ(dialog.GetCurrentQuestion(), 2);
  EXPECT_EQ(Counter(), L"Question 3 of 12");
}

TEST_F(PretestPartATest, SpeakerButtonsPlayTheQuestionAndEachAnswer) {
  CPretestADlg& dialog = Open();
  dialog.OnExerciseCommand(CPretestADlg::kNext, 0);  // the bus: 3, 2, 5, 6
  Settle();
  for (int row = 0; row < CPretestADlg::kRows; ++row) {
    ASSERT_NE(dialog.GetRowSound(row), nullptr);
    EXPECT_TRUE(dialog.GetRowSound(row)->IsWindowVisible()) << row;
  }
  struct Case {
    int command;
    int word;
  };
  for (const Case& c : {Case{121, 2}, Case{122, 3}, Case{123, 2}, Case{124, 5}, Case{125, 6}}) {
    ASSERT_FALSE(SoundOf(c.word).empty());
    dialog.OnExerciseCommand(c.command, 0);
    EXPECT_EQ(dialog.GetLastSound(), SoundOf(c.word)) << c.command;
  }
  // The street has three answers: no fourth speaker, and its command plays nothing.
  dialog.OnExerciseCommand(CPretestADlg::kRestart, 0);
  Settle();
  EXPECT_FALSE(dialog.GetRowSound(4)->IsWindowVisible());
  dialog.OnExerciseCommand(121, 0);
  const std::wstring before = dialog.GetLastSound();
  dialog.OnExerciseCommand(125, 0);
  EXPECT_EQ(dialog.GetLastSound(), before);
}

TEST_F(PretestPartATest, TheLastAnswerReportsAndAddsTheCountOnce) {
  // This part alone: the last answer reports at once.
  CPretestADlg& dialog = Open(kPartQuestions);
  for (int q = 0; q < kPartQuestions; ++q) {
    ASSERT_EQ(dialog.GetCurrentQuestion(), q);
    ClickRow(q % 2 == 0 ? RightRow() : WrongRow());
    if (q < kPartQuestions - 1) Wait(1500);
  }
  EXPECT_EQ(m_pHost->m_window.m_arrFinished, (std::vector<WPARAM>{kReportValue}));
  EXPECT_EQ(m_pHost->m_iTotal, 2);
  EXPECT_EQ(m_pHost->m_iAdds, 1);
  // Next after the end reports again but never adds twice.
  dialog.OnExerciseCommand(CPretestADlg::kNext, 0);
  Settle();
  EXPECT_EQ(m_pHost->m_iAdds, 1);
  EXPECT_EQ(m_pHost->m_iTotal, 2);
}

TEST_F(PretestPartATest, WithPartBToFollowTheLastAnswerWaitsForTheTimer) {
  CPretestADlg& dialog = Open();
  for (int q = 0; q < kPartQuestions; ++q) {
    ClickRow(RightRow());
    Wait(1500);
  }
  EXPECT_EQ(m_pHost->m_window.m_arrFinished, (std::vector<WPARAM>{kReportValue}));
  EXPECT_EQ(m_pHost->m_iTotal, kPartQuestions);
  EXPECT_EQ(dialog.GetCorrectCount(), kPartQuestions);
}

TEST_F(PretestPartATest, AChapterWithoutThePretestActivityReportsAtOnce) {
  ASSERT_TRUE(Frame()->OpenChapter(L"02", TRUE));
  CPretestADlg& dialog = Open();
  EXPECT_EQ(dialog.GetQuestions().GetCount(), 0);
  EXPECT_EQ(m_pHost->m_window.m_arrFinished, (std::vector<WPARAM>{kReportValue}));
  EXPECT_EQ(m_pHost->m_iAdds, 1);
  EXPECT_EQ(m_pHost->m_iTotal, 0);
}

}  // namespace
