// The objectives page and the completion report as a learner with results sees them: the
// lesson 01 dialog results and lesson 03's grammar and dialog results of the sample learner,
// the escaped title of lesson 02, on the 800 x 600 screen.
#include <chrono>

#include "LessonScreensFixture.h"
#include "app/lessons/scores/ScoreStore.h"
#include "framework/windows/TWebBrowser.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/draw/GoldenImage.h"
#include "platform/window/MessageApi.h"
#include "screens/lessons/CanvasCompletion.h"
#include "screens/lessons/CanvasLessonObjective.h"

namespace {

class LessonPagesGoldenTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    LessonScreensFixture::SetUp();
    if (HasFatalFailure()) return;
    SignIn(L"Tess");
    // The sample learner's results (course/data/learners/Sam.txt).
    RecordExerciseScore(8, 13, 4, 0, 5, 0, L"01", 0);
    RecordExerciseScore(8, 30, 5, 0, 5, 0, L"01", 0);
    RecordExerciseScore(8, 28, 3, 0, 5, 0, L"01", 0);
    RecordExerciseScore(7, 13, 3, 0, 4, 0, L"03", 0);
    RecordExerciseScore(8, 13, 4, 0, 5, 0, L"03", 0);
    RecordExerciseScore(8, 30, 5, 0, 5, 0, L"03", 0);
    RecordExerciseScore(8, 12, 2, 0, 5, 1, L"03", 0);
  }
  void Shoot(CCanvasLessonPage& screen, const std::string& golden) {
    SizeCanvas(screen, 800, 600);
    Navigate(lessontest::kPlainScreen);
    Navigate(screen.GetCanvasId());
    ASSERT_NE(screen.GetBrowser(), nullptr);
    const HWND browser = screen.GetBrowser()->m_hWnd;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plat::BrowserIsLoading(browser) && std::chrono::steady_clock::now() < end) {
      Settle();
      plat::WaitMessageTimeout(20);
    }
    screen.Invalidate(TRUE);
    screen.UpdateWindow();
    Settle();
    EXPECT_FALSE(plat::BrowserShowsErrorPage(browser));
    const auto shot = Grab(screen, RECT{0, 0, 800, 600});
    EXPECT_TRUE(plat::test::MatchesGolden(*shot, golden));
  }
};

TEST_F(LessonPagesGoldenTest, ObjectivesPage) {
  auto* screen = Shown<CCanvasLessonObjective>(653);
  ASSERT_NE(screen, nullptr);
  Shoot(*screen, "lessons-objectives");
}

TEST_F(LessonPagesGoldenTest, CompletionReport) {
  auto* screen = Shown<CCanvasCompletion>(651);
  ASSERT_NE(screen, nullptr);
  Shoot(*screen, "lessons-completion");
}

}  // namespace
