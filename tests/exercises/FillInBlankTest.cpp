// Fill in the blank under a small host in the course program on chapter 03: the typed types ask
// for the character bar while shown and give it back on hiding, the choice types do not; a set
// without questions gives an empty round that stores nothing; a run without score stores nothing.
#include <memory>

#include "ExerciseTestHost.h"
#include "app/lessons/scores/ScoreStore.h"
#include "exercises/CExFillInBlank.h"
#include "screens/AppScreenFixture.h"

namespace {

class FillInBlankTest : public screens::AppScreenFixture {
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
  CExFillInBlank& Open(int type, int set, int noScore = 0) {
    m_pDialog = std::make_unique<CExFillInBlank>(m_pHost.get(), 8, type, noScore);
    m_pDialog->SetExerciseSet(set);
    EXPECT_TRUE(m_pDialog->Create(CExFillInBlank::kTemplate, &m_pHost->m_window));
    m_pDialog->ShowWindow(SW_SHOW);
    Settle();
    return *m_pDialog;
  }
  void Hide() {
    m_pDialog->ShowWindow(SW_HIDE);
    Settle();
  }
  std::unique_ptr<extest::ExerciseTestHost> m_pHost;
  std::unique_ptr<CExFillInBlank> m_pDialog;
};

TEST_F(FillInBlankTest, TypedTypesHoldTheCharacterBarWhileShown) {
  struct Case {
    int type;
    int set;
    bool bar;
  };
  for (const Case c : {Case{10, 15, true}, Case{11, 16, true}, Case{9, 14, false}}) {
    SCOPED_TRACE(c.type);
    m_pHost->m_arrCharBar.clear();
    Open(c.type, c.set, 1);
    if (c.bar) {
      ASSERT_EQ(m_pHost->m_arrCharBar.size(), 1u);
      EXPECT_TRUE(m_pHost->m_arrCharBar[0].m_bShow);
    } else {
      EXPECT_TRUE(m_pHost->m_arrCharBar.empty());
    }
    Hide();
    if (c.bar) {
      ASSERT_EQ(m_pHost->m_arrCharBar.size(), 2u);
      EXPECT_FALSE(m_pHost->m_arrCharBar[1].m_bShow) << "hiding gives the bar back";
    }
    m_pDialog->DestroyWindow();
  }
}

TEST_F(FillInBlankTest, ASetWithoutQuestionsIsAnEmptyRoundThatStoresNothing) {
  CExFillInBlank& dialog = Open(10, 999);
  EXPECT_EQ(dialog.GetRoundSize(), 0);
  EXPECT_TRUE(dialog.GetItems().empty());
  EXPECT_EQ(dialog.GetLastPage(), 0);
  Hide();
  int score = -1;
  int total = -1;
  EXPECT_FALSE(GetExerciseScore(L"03", 8, 10, 0, &score, &total));
}

}  // namespace
