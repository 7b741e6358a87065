// Type it say it on chapter 03's HowDoYouSay items under a small host in the course program: Begin,
// typed answers (Enter in the typing field), the record control's score (35 % right, 34 % wrong),
// Next without an answer counted as missed once, the last item ending the pass at once, the stored
// share of items not missed read back after signing in again.
#include <memory>

#include "ExerciseTestHost.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/CExTypeItSayIt.h"
#include "exercises/ExerciseDialogFactory.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TEdit.h"
#include "screens/AppScreenFixture.h"
#include "speech/TSpeechRec.h"

namespace {

constexpr int kItems = 2;  // chapter 03: "bonjour" (hello, hi) and "merci" (thank you, thanks)

class TypeItSayItTest : public screens::AppScreenFixture {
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
  CExTypeItSayIt& Open() {
    m_pDialog = std::make_unique<CExTypeItSayIt>(m_pHost.get(), 0);
    EXPECT_TRUE(m_pDialog->Create(CExTypeItSayIt::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Command(int n) {
    m_pDialog->OnExerciseCommand(n, 0);
    Settle();
  }
  // An answer in the typing field and Enter pressed there, as the dialog's message filter sees it.
  void Type(const std::wstring& text) {
    TEdit* field = m_pDialog->GetTypingField();
    field->SetFocus();
    field->SetText(text);
    plat::MSG enter{};
    enter.hwnd = field->m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(m_pDialog->PreTranslateMessage(&enter)) << "Enter is consumed";
    Settle();
  }
  void Score(int percent) {
    m_pDialog->SendMessage(MSG_RECOBJ_SCORE, static_cast<WPARAM>(percent), 0);
    Settle();
  }
  static int Stored(int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(L"03", 8, 12, 0, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }

  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CExTypeItSayIt> m_pDialog;
};

TEST_F(TypeItSayItTest, TypedAnswersAreRightButForLetterCaseOnly) {
  struct Case {
    const wchar_t* typed;
    bool right;
  };
  const Case cases[] = {{L"hello", true}, {L"HI", true}, {L"hello ", false}, {L"hello.", false}, {L"bonjour", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << plat::ToAnsi(c.typed));
    CExTypeItSayIt& dialog = Open();
    ASSERT_EQ(dialog.GetItemCount(), kItems);
    Command(CExTypeItSayIt::kBegin);
    EXPECT_EQ(dialog.GetQuestionBox()->GetWindowText(), L"How do you say \"bonjour\"?");
    ASSERT_EQ(dialog.GetAccepted(), (std::vector<std::wstring>{L"hello", L"hi"}));
    Command(CExTypeItSayIt::kTypeIt);
    EXPECT_EQ(dialog.IsSpeaking(), 0);
    ASSERT_EQ(m_pHost->m_arrCharBar.size(), 1u);
    EXPECT_TRUE(m_pHost->m_arrCharBar[0].m_bShow) << "typing asks for the character bar";
    Type(c.typed);
    EXPECT_EQ(dialog.IsCorrect(), c.right ? 1 : 0);
    EXPECT_EQ(dialog.GetAnswerBox()->GetWindowText(),
              GetAppString(L"Exercise_You_Might_Say") + L"\r\nhello\r\nhi");
    EXPECT_FALSE(dialog.GetTypingField()->IsWindowEnabled()) << "one answer an item";
    m_pDialog->DestroyWindow();
    ASSERT_EQ(m_pHost->m_arrCharBar.size(), 2u);
    EXPECT_FALSE(m_pHost->m_arrCharBar[1].m_bShow) << "hiding gives the bar back";
    m_pHost->m_arrCharBar.clear();
    m_pDialog.reset();
  }
}

TEST_F(TypeItSayItTest, SpokenScoresFrom35AreRightAndTheLastItemEndsThePass) {
  CExTypeItSayIt& dialog = Open();
  Command(CExTypeItSayIt::kBegin);
  Score(34);
  EXPECT_EQ(dialog.IsCorrect(), 0);
  Command(CExTypeItSayIt::kNext);
  EXPECT_EQ(dialog.GetMissed(), std::vector<int>{0});
  ASSERT_EQ(dialog.GetCurrentIndex(), 1);
  EXPECT_FALSE(dialog.IsFinished());
  Score(35);
  EXPECT_TRUE(dialog.IsFinished()) << "the last answer ends the pass without Next";
  EXPECT_EQ(dialog.GetCurrentIndex(), -1);
  int total = 0;
  EXPECT_EQ(Stored(&total), 1);
  EXPECT_EQ(total, kItems);

  // Start New: Next without an answer misses the item; Next is off on the last item; 0 of 2 does
  // not replace 1 of 2.
  Command(CExTypeItSayIt::kBegin);
  Command(CExTypeItSayIt::kNext);
  Command(CExTypeItSayIt::kNext);
  EXPECT_EQ(dialog.GetMissed(), std::vector<int>{0});
  EXPECT_EQ(dialog.GetCurrentIndex(), 1);
  Score(0);
  EXPECT_TRUE(dialog.IsFinished());
  EXPECT_EQ(Stored(&total), 1);
  // A full pass right replaces it.
  Command(CExTypeItSayIt::kBegin);
  Score(90);
  Command(CExTypeItSayIt::kNext);
  Score(90);
  EXPECT_EQ(Stored(&total), 2);
  m_pDialog->DestroyWindow();
  m_pDialog.reset();
  SignIn(L"Tess");
  EXPECT_EQ(Stored(&total), 2) << "read back from the learner's file";
  EXPECT_NE(dynamic_cast<CExTypeItSayIt*>(CreateExerciseDialog(12, m_pHost.get(), 0, 0).get()), nullptr);
}

TEST_F(TypeItSayItTest, AChapterWithoutItemsShowsNothingAndStoresNothing) {
  ASSERT_TRUE(Frame()->OpenChapter(L"51", TRUE)) << "the simulations' chapter has no HowDoYouSay list";
  CExTypeItSayIt& dialog = Open();
  EXPECT_EQ(dialog.GetItemCount(), 0);
  Command(CExTypeItSayIt::kBegin);
  Score(90);
  Command(CExTypeItSayIt::kNext);
  EXPECT_FALSE(dialog.IsFinished());
  int score = -1;
  int total = -1;
  EXPECT_FALSE(GetExerciseScore(L"51", 8, 12, 0, &score, &total));
}

}  // namespace
