// The lesson plan, its Customize dialog and the lesson download screen as they show on the
// 32-bit display at 800 x 600 (the golden pictures were looked at before they were committed).
#include "LessonScreensFixture.h"
#include "app/LangEssentialListBox.h"
#include "app/download/TInternetManager.h"
#include "framework/base/AppVariable.h"
#include "framework/base/AppVariables.h"
#include "framework/base/WinApp.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/LoopbackHttpServer.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/draw/GoldenImage.h"
#include "screens/lessons/CanvasLessonPlan.h"
#include "screens/lessons/CanvasLessonsDownload.h"
#include "screens/lessons/plan/LessonPlanCustomizeDlg.h"

namespace {

class LessonPlanGoldenTest : public lessontest::LessonScreensFixture {
 protected:
  void Repaint(plat::CWnd& wnd) const {
    wnd.Invalidate(TRUE);
    wnd.UpdateWindow();
    Settle();
  }
};

// A new learner's plan with the Everyday life track chosen.
TEST_F(LessonPlanGoldenTest, TheLessonPlanWithATrackChosen) {
  SignIn(L"Lena");
  auto* plan = Shown<CCanvasLessonPlan>(720);
  ASSERT_NE(plan, nullptr);
  SizeCanvas(*plan, 800, 600);
  plan->GetTrackList()->SetCurSel(2);
  plan->OnTrackSelected();
  Repaint(*plan);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*plan, RECT{0, 0, 800, 600}), "lesson-plan-everyday"));
}

// The Customize dialog opened over the Everyday life track: its lessons ticked, the beginner
// lesson fixed.
TEST_F(LessonPlanGoldenTest, TheCustomizeDialogOverATrack) {
  SignIn(L"Lena");
  auto* plan = Shown<CCanvasLessonPlan>(720);
  ASSERT_NE(plan, nullptr);
  plan->GetTrackList()->SetCurSel(2);
  plan->OnTrackSelected();
  CLessonPlanCustomizeDlg dialog(Frame());
  dialog.SetShownLessons(plan->GetLessonList());
  ASSERT_TRUE(dialog.Create(CLessonPlanCustomizeDlg::kTemplate, Frame()));
  dialog.ShowWindow(SW_SHOW);
  Repaint(dialog);
  RECT client{};
  dialog.GetClientRect(&client);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(dialog, client), "lesson-plan-customize"));
}

// The download screen with a catalogue page of a scripted lesson server.
TEST_F(LessonPlanGoldenTest, TheDownloadScreenWithItsCatalogue) {
  browsertest::LoopbackHttpServer server;
  auto* serverName = const_cast<AppVariable*>(GetApp()->GetAppVariables()->Find(L"LESSON_SERVER"));
  ASSERT_NE(serverName, nullptr);
  serverName->m_strText = L"127.0.0.1:" + std::to_wstring(server.Port());
  ASSERT_TRUE(m_pApp->CreateInternetManager());
  const std::string body =
      "<h2>New lessons</h2><p>Lesson 41: The future <a href='Download.asp?FTP=ftp://127.0.0.1:1/41/a.sh'>Download</a></p>";
  server.Page("/Tuvora/Catalog.asp?ClientID=" + plat::ToUtf8(GetClientID()) + "&SignInName=&ProgramID=QZFR&Version=9.0",
              "text/html", body);
  auto* screen = Shown<CCanvasLessonsDownload>(326);
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  const HWND browser = screen->GetBrowser()->m_hWnd;
  for (int i = 0; i < 500 && plat::BrowserIsLoading(browser); ++i) {
    Settle();
    plat::WaitMessageTimeout(20);
  }
  ASSERT_FALSE(plat::BrowserShowsErrorPage(browser));
  Repaint(*screen);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*screen, RECT{0, 0, 800, 600}), "lessons-download-catalogue"));
}

}  // namespace
