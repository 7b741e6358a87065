// The exercise dialog base in the course program on the sample course: showing starts and hiding
// ends the exercise (also the hiding before a visible dialog is destroyed), only the first result
// after a show is stored, and results are looked up and filed under the frame's current chapter
// even when the learner's preferences name another.
#include <memory>

#include "app/UserPreferences.h"
#include "app/lessons/scores/ScoreStore.h"
#include "data/CDATAUsrPreferences.h"
#include "exercises/CExerciseDlg.h"
#include "exercises/IExerciseHost.h"
#include "platform/window/WindowApi.h"
#include "screens/AppScreenFixture.h"

namespace {

// A plain child window of the main frame as the host.
class WindowHost : public IExerciseHost {
 public:
  // The host window is created visible because a child window counts as visible only while its
  // parents are.
  explicit WindowHost(plat::CWnd* frame) {
    m_window.CreateEx(0, plat::AfxRegisterWndClass(0, nullptr, nullptr, nullptr), L"host", WS_CHILD | WS_VISIBLE,
                      RECT{0, 0, 600, 500}, frame, 0);
  }
  // The tests declare the host before the dialog, so the dialog object is gone by the time this
  // window is destroyed.
  ~WindowHost() override { m_window.DestroyWindow(); }
  plat::CWnd* GetHostWindow() override { return &m_window; }
  int GetExerciseFlags() override { return m_iFlags; }
  int GetRequestedQuestionCount() override { return 0; }
  void AddToRunningTotal(int correct) override { m_iTotal += correct; }
  int GetRunningTotal() override { return m_iTotal; }
  void SelectHostLibrary(int) override {}
  void ShowCharBar(BOOL, POINT) override {}
  // This value has neither of the grammar bits 0x08 and 0x20, so results are filed under kind 8
  // unless a test changes it.
  int m_iFlags = 0x02;
  int m_iTotal = 0;
  plat::CWnd m_window;
};

class CountingDialog : public CExerciseDlg {
 public:
  // Kind and exercise type become part of the key under which a score is stored; the checks below
  // look for 8 and 30.
  explicit CountingDialog(IExerciseHost* host) : CExerciseDlg(358, host, 0, L"TITLE") {
    m_iScoreKind = kDialogKind;
    m_iExerciseType = 30;
  }
  // The base class still runs, so the count is taken on a fully working dialog.
  void StartExercise() override {
    CExerciseDlg::StartExercise();
    ++m_iStarted;
  }
  int EndExercise() override {
    ++m_iEnded;
    return CExerciseDlg::EndExercise();
  }
  int m_iStarted = 0;
  int m_iEnded = 0;
};

class ExerciseDialogTest : public screens::AppScreenFixture {
 protected:
  // Returns -1 when no score is stored, which keeps that case apart from a stored 0; the total is
  // then left unchanged.
  static int Stored(const std::wstring& chapter, int kind, int type, int item, int* total = nullptr) {
    int score = -1;
    int sum = -1;
    if (!GetExerciseScore(chapter, kind, type, item, &score, &sum)) return -1;
    if (total) *total = sum;
    return score;
  }
  // The present preferences are read first so that only the chapter changes. A failed ASSERT
  // leaves this helper but does not stop the calling test.
  void PreferChapter(const std::wstring& chapter) {
    auto preferences = std::make_unique<CDATAUsrPreferences>();
    ASSERT_TRUE(GetUserPreferences(preferences.get()));
    preferences->m_strCurrentChapter = chapter;
    ASSERT_TRUE(SetUserPreferences(std::move(preferences)));
  }
};

TEST_F(ExerciseDialogTest, ShowAndHideRunTheExerciseAndOnlyTheFirstResultIsStored) {
  SignIn(L"Tess");
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  // Frame and preferences now name different chapters, so a score filed by the wrong one shows up
  // in the checks.
  PreferChapter(L"01");
  WindowHost host(Frame());
  CountingDialog dialog(&host);
  ASSERT_TRUE(dialog.Create(358, &host.m_window));
  EXPECT_EQ(dialog.m_iStarted, 0) << "a hidden child has not started";
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(dialog.m_iStarted, 1);
  ASSERT_NE(dialog.GetFeedbackPicture(), nullptr);
  EXPECT_FALSE(dialog.GetFeedbackPicture()->IsWindowVisible()) << "the feedback picture starts hidden";
  EXPECT_EQ(plat::GetDlgItem(dialog.m_hWnd, CExerciseDlg::kFeedbackPlaceholder), nullptr)
      << "the template's placeholder gives way to the picture";

  // Both results fall within one show. The second is better, 4 of 4 against 2 of 4, and must still
  // not be stored.
  dialog.SaveScore(2, 0, 4);
  dialog.SaveScore(4, 0, 4);
  int total = 0;
  EXPECT_EQ(Stored(L"03", 8, 30, 0, &total), 2) << "the first result, under the frame's chapter";
  EXPECT_EQ(total, 4);
  EXPECT_EQ(Stored(L"01", 8, 30, 0), -1) << "nothing under the preferences' chapter";

  dialog.ShowWindow(SW_HIDE);
  EXPECT_EQ(dialog.m_iEnded, 1);
  dialog.ShowWindow(SW_SHOW);
  // 3 of 4 is 75 percent and beats the stored 50; a lower result would not replace it even as a
  // first attempt.
  dialog.SaveScore(3, 0, 4);
  EXPECT_EQ(Stored(L"03", 8, 30, 0), 3) << "after the next show the first result counts again";

  dialog.DestroyWindow();
  EXPECT_EQ(dialog.m_iEnded, 2) << "destroying the visible dialog hides it first";
}

TEST_F(ExerciseDialogTest, GrammarModesStoreUnderKind7AndTheHostItem) {
  SignIn(L"Tess");
  ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
  WindowHost host(Frame());
  // Bit 0x20 selects a grammar mode, which moves the score from kind 8 to kind 7.
  host.m_iFlags = 0x20;
  CountingDialog dialog(&host);
  dialog.SetItemNumber(2);
  ASSERT_TRUE(dialog.Create(358, &host.m_window));
  dialog.ShowWindow(SW_SHOW);
  // The item passed here is 0, so the larger number 2 set above is the one filed.
  dialog.SaveScore(1, 0, 2);
  EXPECT_EQ(Stored(L"03", 7, 30, 2), 1);
  EXPECT_EQ(Stored(L"03", 8, 30, 0), -1);
  dialog.DestroyWindow();
}

TEST_F(ExerciseDialogTest, EnterAndEscapeAreSwallowedAndCommand1733AsksToGoOn) {
  SignIn(L"Tess");
  WindowHost host(Frame());
  CountingDialog dialog(&host);
  ASSERT_TRUE(dialog.Create(358, &host.m_window));
  // TRUE from PreTranslateMessage ends the handling of a message. Otherwise the standard dialog
  // keys would turn Enter and Escape into the OK and Cancel commands.
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    plat::MSG msg{};
    msg.hwnd = dialog.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(dialog.PreTranslateMessage(&msg));
  }
  EXPECT_EQ(dialog.OnExerciseCommand(1733, 0), 1);
  EXPECT_EQ(dialog.OnExerciseCommand(1734, 0), 0);
  plat::MSG posted{};
  // The notice is posted, not sent, so it waits in the queue. Equal lower and upper limits pick
  // out just this message.
  EXPECT_TRUE(plat::PeekMessageW(&posted, host.m_window.m_hWnd, WM_SHAPED_BUTTON_CLICKED, WM_SHAPED_BUTTON_CLICKED,
                                 PM_REMOVE));
  EXPECT_EQ(posted.wParam, 1563u);
  dialog.DestroyWindow();
}

}  // namespace
