// Fill in the blank on chapter 03's exercise screens: the typed sentences of 511 (seven in the
// set, five a round, answers typed and finished with Tab or Enter, teal when right and red when
// wrong, the result stored when the dialog is left and read back after signing in again), the
// choice sentences (the popup offers the bracket's alternatives; a chosen one is coloured), Show
// Answers, Hide Answers and Start New counting a round once, and the reading fill-in of 512 (the
// reading text on pages, the sentences under it, the long sentence moved to the next page).
#include <algorithm>
#include <string>

#include "ExerciseScreenFixture.h"
#include "exercises/CExFillInBlank.h"
#include "framework/base/AppVariables.h"
#include "framework/controls/TPopupMenu.h"
#include "platform/window/CWinApp.h"
#include "platform/window/MessageApi.h"

namespace {

class FillInScreenTest : public extest::ExerciseScreenFixture {
 protected:
  void SetUp() override {
    ExerciseScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
  }
  CExFillInBlank* Open(UINT canvas, int type) {
    m_pScreen = OpenExercises(L"03", canvas);
    if (!m_pScreen) return nullptr;
    const int index = IndexOfType(*m_pScreen, type);
    if (index < 0) return nullptr;
    Command(*m_pScreen, CCanvasExercise::kSubMenuBase + index);
    return dynamic_cast<CExFillInBlank*>(m_pScreen->GetPlayer());
  }
  // The blanks of the round in sentence order.
  static std::vector<CFillInItem*> Blanks(const CExFillInBlank& dialog) {
    std::vector<CFillInItem*> blanks;
    for (const auto& item : dialog.GetItems())
      if (item->m_kind == CFillInItem::kBlank) blanks.push_back(item.get());
    return blanks;
  }
  // Clicks into a blank, types the text and leaves the blank with that key.
  void Type(const CFillInItem& blank, const std::wstring& text, WPARAM key = VK_TAB) const {
    const POINT at = Centre(*blank.m_pBlank);
    plat::InjectClick(at.x, at.y);
    Settle();
    for (wchar_t ch : text) plat::InjectChar(ch);
    plat::InjectKey(static_cast<UINT>(key), true);
    plat::InjectKey(static_cast<UINT>(key), false);
    PumpAsTheProgram();
    Settle();
  }
  // The program's own message loop: each message offered to the windows' PreTranslateMessage
  // (the dialog's key handling) before it is dispatched.
  static void PumpAsTheProgram() {
    plat::MSG msg;
    for (int i = 0; i < 1000 && plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (plat::AfxGetApp()->PreTranslateMessage(&msg)) continue;
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
  }
  static bool IsTeal(const CFillInItem& blank) { return blank.m_pBlank->GetTextColour() == GetAppColor(L"TEAL_TEXT"); }
  static bool IsRed(const CFillInItem& blank) {
    return blank.m_pBlank->GetTextColour() == GetAppColor(L"RED_FLYOVER_TEXT");
  }
  CCanvasExercise* m_pScreen = nullptr;
};

TEST_F(FillInScreenTest, TypedBlanksAreColouredAndTheRoundIsStoredOnLeaving) {
  CExFillInBlank* dialog = Open(511, 10);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRoundSize(), 5) << "five of the set's seven sentences";
  std::vector<CFillInItem*> blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  EXPECT_EQ(blanks[0]->m_strText, L"va;vont;allons");
  // The first sentence: its number, the text before the blank, the blank, the rest.
  const auto& items = dialog->GetItems();
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0]->m_strText, L"1.  Il");
  EXPECT_EQ(items[2]->m_strText, L"au cinéma.");
  EXPECT_GE(blanks[0]->m_rc.right - blanks[0]->m_rc.left,
            dialog->TextWidth(L"va;vont;allons") + 6 * dialog->TextWidth(L" "))
      << "a typed blank is as wide as its whole bracket and six spaces";

  Type(*blanks[0], L"  VA ");  // case and spaces do not matter
  EXPECT_TRUE(IsTeal(*blanks[0]));
  Type(*blanks[1], L"leave", VK_RETURN);  // Enter finishes the entry as Tab does
  EXPECT_TRUE(IsRed(*blanks[1]));
  Type(*blanks[2], L"have");
  Type(*blanks[3], L"drinks");
  Type(*blanks[4], L"are");
  EXPECT_TRUE(IsTeal(*blanks[2]));
  EXPECT_TRUE(IsTeal(*blanks[3]));
  EXPECT_TRUE(IsRed(*blanks[4]));

  // Leaving the exercise: 3 of the 5 sentences right.
  Command(*m_pScreen, CCanvasExercise::kSubMenuBase + IndexOfType(*m_pScreen, 28));
  int total = 0;
  EXPECT_EQ(Stored(L"03", 8, 10, 0, &total), 3);
  EXPECT_EQ(total, 5);
  SignIn(L"Tess");
  EXPECT_EQ(Stored(L"03", 8, 10, 0, &total), 3) << "read back from the learner's file";
}

TEST_F(FillInScreenTest, TheDebugSwitchShowsTheWholeSetAndWideCharactersAreMeasured) {
  plat::CWinApp* app = plat::AfxGetApp();
  ASSERT_NE(app, nullptr);
  const std::wstring line = app->m_strCmdLine;
  app->m_strCmdLine = line + L" /FIBDebug";
  CExFillInBlank* dialog = Open(511, 10);
  app->m_strCmdLine = line;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetRoundSize(), 7) << "all seven sentences of the set";
  // Characters above 255 have widths of their own (a 256-entry width table had none for them).
  EXPECT_GT(dialog->TextWidth(L"\u0153\u0153\u0153\u0153"), dialog->TextWidth(L"\u0153"));
}

TEST_F(FillInScreenTest, FewerAnswersThanTheFirstRoundStoreNothing) {
  CExFillInBlank* dialog = Open(511, 10);
  ASSERT_NE(dialog, nullptr);
  std::vector<CFillInItem*> blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  Type(*blanks[0], L"va");
  Command(*m_pScreen, CCanvasExercise::kSubMenuBase + IndexOfType(*m_pScreen, 28));
  EXPECT_EQ(Stored(L"03", 8, 10, 0), -1);
}

TEST_F(FillInScreenTest, ShowHideAndStartNewCountARoundOnce) {
  CExFillInBlank* dialog = Open(511, 10);
  ASSERT_NE(dialog, nullptr);
  std::vector<CFillInItem*> blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  Type(*blanks[0], L"va");
  TButtonPush* show = m_pScreen->GetActionButton(0);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->GetText(), GetAppString(L"Exercise_Button_Show_Answers"));
  Command(*m_pScreen, show->GetCommand());
  EXPECT_TRUE(dialog->AnswersShown());
  EXPECT_EQ(show->GetText(), GetAppString(L"Exercise_Button_Hide_Answers"));
  EXPECT_EQ(blanks[1]->m_pBlank->GetWindowText(), L"leaves") << "the right answer is put in";
  EXPECT_EQ(dialog->GetOffered(), 5);
  EXPECT_EQ(dialog->GetCorrect(), 1);
  Command(*m_pScreen, show->GetCommand());
  EXPECT_FALSE(dialog->AnswersShown());
  EXPECT_EQ(blanks[0]->m_pBlank->GetWindowText(), L"va") << "the learner's entry is back";
  EXPECT_EQ(blanks[1]->m_pBlank->GetWindowText(), L"");
  Command(*m_pScreen, CExerciseDlg::kHostCommandBase + CExFillInBlank::kStartNew);
  EXPECT_EQ(dialog->GetOffered(), 5) << "the shown round was counted already";

  // A new entry after Hide Answers counts the round again at Start New.
  blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  Type(*blanks[0], L"wrong");
  Command(*m_pScreen, CExerciseDlg::kHostCommandBase + CExFillInBlank::kStartNew);
  EXPECT_EQ(dialog->GetOffered(), 10);
  EXPECT_EQ(dialog->GetWrong(), 1);
}

TEST_F(FillInScreenTest, TheChoicePopupOffersTheAlternativesAndColoursTheChosenOne) {
  CExFillInBlank* dialog = Open(511, 9);
  ASSERT_NE(dialog, nullptr);
  std::vector<CFillInItem*> blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 3u);
  ASSERT_NE(blanks[0]->m_pButton, nullptr) << "a dropdown after every choice blank";
  const int speakers = static_cast<int>(std::count_if(dialog->GetItems().begin(), dialog->GetItems().end(),
                                                      [](const auto& i) { return i->m_kind == CFillInItem::kSpeaker; }));
  EXPECT_EQ(speakers, 3) << "a speaker before every sentence";
  const POINT at = Centre(*blanks[0]->m_pButton);
  plat::InjectMouseMove(at.x, at.y);
  plat::InjectClick(at.x, at.y);
  Settle();
  TPopupMenu* popup = dialog->GetPopup();
  ASSERT_NE(popup, nullptr);
  std::vector<std::wstring> offered;
  for (const auto& item : popup->Items()) offered.push_back(item->m_strText);
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"am", L"are", L"is"}));
  // The popup hands its chosen record to the dialog.
  auto choose = [&](const std::wstring& text) {
    for (const auto& item : popup->Items())
      if (item->m_strText == text)
        dialog->SendMessage(TPopupMenu::kRecordChosen, reinterpret_cast<WPARAM>(item.get()), 0);
    Settle();
  };
  choose(L"is");
  EXPECT_EQ(blanks[0]->m_pBlank->GetWindowText(), L"is");
  EXPECT_TRUE(IsRed(*blanks[0]));
  choose(L"am");
  EXPECT_TRUE(IsTeal(*blanks[0]));
}

TEST_F(FillInScreenTest, TheReadingFillInPagesItsTextAndMovesALongSentenceOnce) {
  CExFillInBlank* dialog = Open(512, 8);
  ASSERT_NE(dialog, nullptr);
  ASSERT_GE(dialog->GetReadingPages().size(), 2u) << "the sample's reading text fills two pages";
  EXPECT_GT(dialog->GetTextArea().top, dialog->GetReadingArea().bottom);
  ASSERT_NE(dialog->GetReadingArrow(true), nullptr);
  EXPECT_TRUE(dialog->GetReadingArrow(true)->IsWindowVisible());
  EXPECT_EQ(dialog->GetCurrentReadingPage(), 0);
  Command(*m_pScreen, CExerciseDlg::kHostCommandBase + CExFillInBlank::kReadingDown);
  EXPECT_EQ(dialog->GetCurrentReadingPage(), 1);

  EXPECT_EQ(dialog->GetRoundSize(), 5) << "every sentence counts once";
  EXPECT_GE(dialog->GetLastPage(), 1) << "the long sentence moved to the next page";
  for (const auto& item : dialog->GetItems())
    EXPECT_LE(item->m_rc.bottom, dialog->GetTextArea().bottom) << "nothing left past the bottom";
  TButtonPush* more = m_pScreen->GetActionButton(2);
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->IsWindowVisible());
  for (const auto& item : dialog->GetItems()) {
    const bool shown = item->m_pLabel ? item->m_pLabel->IsWindowVisible() : item->m_pBlank->IsWindowVisible();
    EXPECT_EQ(shown, item->m_iPage == 0);
  }
  Command(*m_pScreen, more->GetCommand());
  EXPECT_EQ(dialog->GetCurrentPage(), 1);
}

TEST_F(FillInScreenTest, ResizingKeepsTheQuestionsAndTheEntries) {
  CExFillInBlank* dialog = Open(511, 10);
  ASSERT_NE(dialog, nullptr);
  std::vector<CFillInItem*> blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  Type(*blanks[0], L"va");
  Type(*blanks[1], L"leave");
  std::vector<std::wstring> before;
  for (const auto* blank : blanks) before.push_back(blank->m_strText);
  RECT rc;
  dialog->GetWindowRect(&rc);
  m_pScreen->ScreenToClient(&rc);
  rc.right -= 40;
  dialog->MoveWindow(rc, TRUE);
  Settle();
  blanks = Blanks(*dialog);
  ASSERT_EQ(blanks.size(), 5u);
  for (std::size_t i = 0; i < blanks.size(); ++i) EXPECT_EQ(blanks[i]->m_strText, before[i]);
  EXPECT_EQ(blanks[0]->m_pBlank->GetWindowText(), L"va");
  EXPECT_TRUE(IsTeal(*blanks[0]));
  EXPECT_EQ(blanks[1]->m_pBlank->GetWindowText(), L"leave");
  EXPECT_TRUE(IsRed(*blanks[1]));
}

}  // namespace
