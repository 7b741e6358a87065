// Listen and click on chapter 03's words under a small host in the course program, answered by
// injected mouse moves and clicks on the picture window: the pictures clickable only after Begin,
// the hover frame, the reveal, wrong items coming back after the first pass, the runs' totals
// (5 of 5, 5 of 7) stored on hiding when they beat the stored result, and a run counted once.
#include <memory>
#include <string>

#include "ExerciseTestHost.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/CListenClick.h"
#include "exercises/CORVListenAndClick.h"
#include "exercises/ExerciseDialogFactory.h"
#include "platform/window/InputApi.h"
#include "screens/AppScreenFixture.h"

namespace {

class ListenAndClickTest : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    m_pHost = std::make_unique<extest::ExerciseTestHost>(Frame());
  }
  void TearDown() override {
    m_pDialog.reset();
    m_pHost.reset();
    AppScreenFixture::TearDown();
  }
  CORVListenAndClick& Open(int noScore = 0) {
    m_pDialog = std::make_unique<CORVListenAndClick>(m_pHost.get(), noScore);
    EXPECT_TRUE(m_pDialog->Create(CORVListenAndClick::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Command(int n) {
    m_pDialog->OnExerciseCommand(n, 0);
    Settle();
  }
  // A point of the picture window's client area on the screen.
  POINT InPictures(int x, int y) const { return OnScreen(*m_pDialog->GetPictures(), x, y); }
  POINT SlotCentre(int slot) const {
    const RECT& rc = m_pDialog->GetPictures()->GetSlot(slot);
    return InPictures((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  void MoveTo(POINT pt) {
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
  }
  // Moves onto a slot and clicks it, as the learner does.
  void ClickSlot(int slot) {
    const POINT pt = SlotCentre(slot);
    MoveTo(pt);
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
  void Answer(bool right) {
    const int correct = m_pDialog->GetPictures()->GetCorrect();
    ClickSlot(right ? correct : (correct + 1) % 4);
  }
  static int Stored(int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(L"03", 2, 4, 0, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }

  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CORVListenAndClick> m_pDialog;
};

TEST_F(ListenAndClickTest, PicturesAnswerOnlyAfterBeginWithHoverAndReveal) {
  CORVListenAndClick& dialog = Open();
  ASSERT_EQ(dialog.GetItems().size(), 5u);
  EXPECT_EQ(dialog.GetWordIds().size(), 14u) << "chapter 03's words with flag bit 0 and a picture";
  CListenClick& pictures = *dialog.GetPictures();
  ASSERT_EQ(pictures.GetPictureCount(), 4);
  EXPECT_FALSE(pictures.IsWindowEnabled()) << "nothing to click before Begin";
  ClickSlot(pictures.GetCorrect());
  EXPECT_EQ(dialog.GetTries(), 0);

  Command(CORVListenAndClick::kBegin);
  EXPECT_TRUE(pictures.IsWindowEnabled());
  MoveTo(SlotCentre(2));
  EXPECT_EQ(pictures.GetHover(), 2);
  const RECT& first = pictures.GetSlot(0);
  MoveTo(InPictures(first.right + 6, (first.top + first.bottom) / 2));
  EXPECT_EQ(pictures.GetHover(), -1) << "the gap between pictures is no slot";
  MoveTo(SlotCentre(1));
  EXPECT_EQ(pictures.GetHover(), 1);
  RECT rc;
  pictures.GetClientRect(&rc);
  MoveTo(InPictures(rc.right + 20, rc.bottom / 2));
  EXPECT_EQ(pictures.GetHover(), -1) << "leaving the window removes the frame";

  // A right click: revealed, then the next item.
  const std::wstring firstSound = dialog.GetCurrentItem()->m_strSound;
  const POINT pt = SlotCentre(pictures.GetCorrect());
  MoveTo(pt);
  plat::InjectClick(pt.x, pt.y);
  plat::RunUntilIdle();
  EXPECT_EQ(dialog.GetTries(), 1);
  EXPECT_TRUE(dialog.GetWrong().empty());
  EXPECT_NE(dialog.GetCurrentItem()->m_strSound, firstSound);
  EXPECT_FALSE(pictures.IsRevealed()) << "the next item can be answered";
}

TEST_F(ListenAndClickTest, WrongItemsComeBackUntilRightAndRunsAddUp) {
  CORVListenAndClick& dialog = Open();
  Command(CORVListenAndClick::kBegin);
  // First pass: wrong, right, wrong, right, right.
  const bool answers[5] = {false, true, false, true, true};
  std::vector<std::wstring> wrongSounds;
  for (bool right : answers) {
    if (!right) wrongSounds.push_back(dialog.GetCurrentItem()->m_strSound);
    Answer(right);
  }
  ASSERT_EQ(dialog.GetWrong().size(), 2u);
  EXPECT_EQ(dialog.IsRetryMode(), 1);
  ASSERT_NE(dialog.GetCurrentItem(), nullptr);
  EXPECT_EQ(dialog.GetCurrentItem()->m_strSound, wrongSounds[0]) << "the first wrong item comes back";
  Answer(false);  // wrong again: stays for the next retry pass
  EXPECT_EQ(dialog.GetCurrentItem()->m_strSound, wrongSounds[1]);
  Answer(true);
  ASSERT_EQ(dialog.GetWrong().size(), 1u);
  EXPECT_EQ(dialog.GetCurrentItem()->m_strSound, wrongSounds[0]) << "a second retry pass";
  Answer(true);
  EXPECT_TRUE(dialog.GetWrong().empty());
  EXPECT_EQ(dialog.GetCurrentItem(), nullptr) << "the run is over";
  EXPECT_EQ(dialog.GetTries(), 8);

  // 5 right of 8 answers, counted on Start New; the next run, all right, adds 5 of 5.
  Command(CORVListenAndClick::kStartNew);
  EXPECT_EQ(dialog.GetCorrectTotal(), 5);
  EXPECT_EQ(dialog.GetAttemptsTotal(), 8);
  for (int i = 0; i < 5; ++i) Answer(true);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(dialog.GetCorrectTotal(), 10);
  EXPECT_EQ(dialog.GetAttemptsTotal(), 13);
  int total = 0;
  EXPECT_EQ(Stored(&total), 10);
  EXPECT_EQ(total, 13);
}

struct ScoreCase {
  const char* name;
  int storedCorrect, storedTotal;  // 0 total: none stored
  int wrong;                       // first-pass items answered wrong (right at the first retry)
  int expectCorrect, expectTotal;
};

class ListenAndClickScores : public ListenAndClickTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ListenAndClickScores, StoredResultsAreKeptUnlessBeatenAndARunCountsOnce) {
  const ScoreCase& c = GetParam();
  if (c.storedTotal) RecordExerciseScore(2, 4, c.storedCorrect, 0, c.storedTotal, 1, L"03", 0);
  CORVListenAndClick& dialog = Open();
  Command(CORVListenAndClick::kBegin);
  for (int i = 0; i < 5; ++i) Answer(i >= c.wrong);
  for (int i = 0; i < c.wrong; ++i) Answer(true);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  int total = 0;
  EXPECT_EQ(Stored(&total), c.expectCorrect);
  EXPECT_EQ(total, c.expectTotal);
  // Shown and hidden again, and Start New: the run is not counted a second time.
  dialog.ShowWindow(SW_SHOW);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(dialog.GetAttemptsTotal(), 5 + c.wrong);
  dialog.ShowWindow(SW_SHOW);
  Command(CORVListenAndClick::kStartNew);
  EXPECT_EQ(dialog.GetAttemptsTotal(), 5 + c.wrong);
}

INSTANTIATE_TEST_SUITE_P(Runs, ListenAndClickScores,
                         ::testing::Values(ScoreCase{"FiveOfFive", 0, 0, 0, 5, 5},
                                           ScoreCase{"FiveOfSeven", 0, 0, 2, 5, 7},
                                           ScoreCase{"EightyKeptOverSeventyOne", 4, 5, 2, 4, 5},
                                           ScoreCase{"SixtyReplacedBySeventyOne", 3, 5, 2, 5, 7}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(ListenAndClickTest, AnUnfinishedRunIsNotCountedAndNoScoreStoresNothing) {
  CORVListenAndClick& dialog = Open(1);
  Command(CORVListenAndClick::kBegin);
  for (int i = 0; i < 5; ++i) Answer(true);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(Stored(), -1) << "no-score";
  m_pDialog->DestroyWindow();
  CORVListenAndClick& next = Open();
  Command(CORVListenAndClick::kBegin);
  for (int i = 0; i < 3; ++i) Answer(true);
  Command(CORVListenAndClick::kStartNew);
  EXPECT_EQ(next.GetAttemptsTotal(), 0) << "three answers are no run";
  next.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(Stored(), -1);
  EXPECT_NE(CreateExerciseDialog(4, m_pHost.get(), 0, 0), nullptr);
}

}  // namespace
