// See it type it on chapter 03's words under a small host in the course program: spoken scores
// (40 % right, 39 % wrong), typed answers (Enter in the answer field) that count, the missed items
// reviewed in the order they were missed, the ring of words wrapping from round to round, the answer
// shown and hidden again, and the result stored on hiding once five answers were given.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <set>

#include "ExerciseTestHost.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATACVocabulary.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "exercises/CExSeeItTypeIt.h"
#include "exercises/ExerciseDialogFactory.h"
#include "framework/controls/TEdit.h"
#include "screens/AppScreenFixture.h"
#include "speech/TSpeechRec.h"

namespace {

// Drives one exercise dialog from outside, through its command handler, score message and message
// filter, and compares its counters, missed list and stored score with worked-out values. SetUp
// signs a learner in, opens the chapter and builds the host. A test must then call Open before
// Command, Score, Type, Current or RoundAnswers, because these work through m_pDialog. Command,
// Score and Type end with Settle, so a test can read the dialog's state on its next line. Stored
// goes past the dialog and asks the score store.
class SeeItTypeItTest : public screens::AppScreenFixture {
 protected:
  void SetUp() override {
    AppScreenFixture::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the steps below would run on a frame that may not be ready.
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    m_pHost = std::make_unique<extest::ExerciseTestHost>(Frame());
  }
  void TearDown() override {
    // The dialog was built with the host's pointer and has the host's window as parent, so it goes
    // first. The base class comes down last because the host was built on its frame.
    m_pDialog.reset();
    m_pHost.reset();
    AppScreenFixture::TearDown();
  }
  CExSeeItTypeIt& Open(int noScore = 0) {
    m_pDialog = std::make_unique<CExSeeItTypeIt>(m_pHost.get(), noScore);
    // A fatal ASSERT needs a function returning void, and this one returns a reference, hence
    // EXPECT. The reference is good until m_pDialog is reset or replaced.
    EXPECT_TRUE(m_pDialog->Create(CExSeeItTypeIt::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Command(int n) {
    m_pDialog->OnExerciseCommand(n, 0);
    Settle();
  }
  void Score(int percent) {
    m_pDialog->SendMessage(MSG_RECOBJ_SCORE, static_cast<WPARAM>(percent), 0);
    Settle();
  }
  // A typed answer and Enter in the answer field, as the dialog's message filter sees it.
  void Type(const std::wstring& text) {
    TEdit* field = m_pDialog->GetAnswerField();
    field->SetText(text);
    // The key goes straight to the filter without passing through a message queue. A true result
    // means the filter consumed Enter.
    plat::MSG enter{};
    enter.hwnd = field->m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&enter));
    Settle();
  }
  std::wstring Current() const { return m_pDialog->GetCurrentItem() ? m_pDialog->GetCurrentItem()->m_strAnswer : L""; }
  // The answers of the words at positions of the ring (the chapter's usable words in order).
  static std::set<std::wstring> Answers(const std::vector<int>& ids, std::initializer_list<int> positions) {
    std::set<std::wstring> out;
    const DataMap* words = GetInfoManager()->GetChapterDataManager().GetIdMap(L"Vocabulary");
    for (int p : positions) {
      const auto* word = dynamic_cast<const CDATACVocabulary*>(words->Lookup(static_cast<DWORD>(ids[p])));
      out.insert(word->m_strArticle + L" " + word->m_strWord);
    }
    return out;
  }
  std::set<std::wstring> RoundAnswers() const {
    std::set<std::wstring> out;
    for (const auto& item : m_pDialog->GetItems()) out.insert(item.m_strAnswer);
    return out;
  }
  // Gives -1 when nothing is stored, which keeps that case apart from a stored score of 0. The
  // total is written on success alone.
  static int Stored(int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(L"03", 2, 5, 0, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }

  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CExSeeItTypeIt> m_pDialog;
};

// The first pass gives two right answers and three misses; the review then goes 1 right, 3 wrong,
// 4 right, 3 right. That makes 2 + 3 = 5 correct and 5 + 4 = 9 answers, since a reviewed item
// counts again as an answer.
TEST_F(SeeItTypeItTest, MissedItemsAreReviewedInOrderUntilRight) {
  CExSeeItTypeIt& dialog = Open();
  ASSERT_EQ(dialog.GetItems().size(), 5u);
  // 40 % right, 39 % wrong: items 1, 3 and 4 missed.
  const int scores[5] = {40, 39, 90, 39, 0};
  std::vector<std::wstring> missed;
  for (int score : scores) {
    // Current must be read before Score, because a score moves the dialog on to the next item.
    if (score < 40) missed.push_back(Current());
    Score(score);
  }
  ASSERT_EQ(dialog.GetMissed(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(dialog.IsReview(), 1);
  EXPECT_EQ(Current(), missed[0]);
  Score(90);
  EXPECT_EQ(Current(), missed[1]);
  Score(10);  // stays missed
  EXPECT_EQ(Current(), missed[2]);
  Score(90);
  EXPECT_EQ(dialog.GetMissed(), std::vector<int>{3});
  EXPECT_EQ(Current(), missed[1]) << "the review starts again with what is left";
  Score(90);
  EXPECT_TRUE(dialog.GetMissed().empty());
  EXPECT_EQ(dialog.IsStarted(), 0);
  EXPECT_EQ(dialog.GetCorrect(), 5);
  EXPECT_EQ(dialog.GetAnsweredInRound(), 9);
}

// The four typed answers go right, wrong, right, wrong, which gives 2 correct out of 4 answered.
// Current is read anew for each, since a wrong answer also moves on to the next item.
TEST_F(SeeItTypeItTest, TypedAnswersCountAndTheAnswerCanBeShownAndHidden) {
  CExSeeItTypeIt& dialog = Open();
  Command(CExSeeItTypeIt::kTypeIt);
  ASSERT_EQ(dialog.IsSpeaking(), 0);
  ASSERT_FALSE(m_pHost->m_arrCharBar.empty());
  EXPECT_TRUE(m_pHost->m_arrCharBar.back().m_bShow);
  const std::wstring answer = Current();  // "the street" and the like
  dialog.GetAnswerField()->SetText(L"my draft");
  Command(CExSeeItTypeIt::kShowAnswer);
  EXPECT_EQ(dialog.IsAnswerShown(), 1);
  EXPECT_EQ(dialog.GetAnswerField()->GetWindowText(), answer);
  Command(CExSeeItTypeIt::kShowAnswer);
  EXPECT_EQ(dialog.GetAnswerField()->GetWindowText(), L"my draft") << "hiding restores what was typed";

  Type(answer);
  EXPECT_EQ(dialog.GetCorrect(), 1) << "a right typed answer counts";
  std::wstring capital = Current();
  capital[0] = static_cast<wchar_t>(std::towupper(capital[0]));  // "The ..." for "the ..."
  Type(capital);
  EXPECT_EQ(dialog.GetCorrect(), 1) << "letter case is kept";
  EXPECT_EQ(dialog.GetMissed(), std::vector<int>{1});
  Type(L"it is " + Current() + L" please");
  EXPECT_EQ(dialog.GetCorrect(), 2) << "words around it are allowed";
  Type(Current().substr(0, Current().size() - 1));
  EXPECT_EQ(dialog.GetCorrect(), 2) << "the word without its last letter is wrong";
  EXPECT_EQ(dialog.GetAnsweredInRound(), 4);
}

TEST_F(SeeItTypeItTest, RoundsTakeTheNextWordsOfTheRingAndWrap) {
  CExSeeItTypeIt& dialog = Open();
  const std::vector<int> ids = dialog.GetIds();
  // Fatal, because the positions used below run up to 13 and would reach past a shorter list.
  ASSERT_EQ(ids.size(), 14u) << "chapter 03's words with flag bit 0x2 and a picture";
  EXPECT_EQ(RoundAnswers(), Answers(ids, {0, 1, 2, 3, 4}));
  // Starting anew moves on by five positions even though nothing in the round was answered.
  Command(CExSeeItTypeIt::kStartNew);
  EXPECT_EQ(RoundAnswers(), Answers(ids, {5, 6, 7, 8, 9}));
  Command(CExSeeItTypeIt::kStartNew);
  EXPECT_EQ(RoundAnswers(), Answers(ids, {10, 11, 12, 13, 0})) << "the ring wraps to the first word";
  // The third round ended on position 14 mod 14 = 0, so the fourth starts at 1, not at 0 again.
  Command(CExSeeItTypeIt::kStartNew);
  EXPECT_EQ(RoundAnswers(), Answers(ids, {1, 2, 3, 4, 5}));
}

TEST_F(SeeItTypeItTest, TheResultIsStoredOnHidingAfterFiveAnswers) {
  CExSeeItTypeIt& dialog = Open();
  for (int i = 0; i < 4; ++i) Score(90);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(Stored(), -1) << "four answers store nothing";
  dialog.ShowWindow(SW_SHOW);
  Settle();
  // The four answers given before the hide still count, so this one makes five.
  Score(90);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  int total = 0;
  EXPECT_EQ(Stored(&total), 5);
  EXPECT_EQ(total, 5);
  dialog.ShowWindow(SW_SHOW);
  dialog.ShowWindow(SW_HIDE);
  Settle();
  EXPECT_EQ(dialog.GetAnsweredTotal(), 5) << "a hide adds the round's answers once";
  // The dialog is gone before the new sign-in, so it can't store anything between that and the
  // read.
  m_pDialog->DestroyWindow();
  m_pDialog.reset();
  SignIn(L"Tess");
  EXPECT_EQ(Stored(&total), 5) << "read back from the learner's file";
  // 5 is also the number Stored looks up, so the factory and the score store must agree on it.
  EXPECT_NE(dynamic_cast<CExSeeItTypeIt*>(CreateExerciseDialog(5, m_pHost.get(), 0, 0).get()), nullptr);
}

}  // namespace
