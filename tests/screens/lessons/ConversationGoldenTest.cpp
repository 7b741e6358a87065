// The conversation screens as the learner sees them on chapter 03: the intro, the intro inside
// the small window's embedded frame, the small window, and the conversation listening in
// converse mode (the movie's still card of the first line, the speak highlight on).
#include <chrono>
#include <functional>

#include "LessonScreensFixture.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "platform/core/Clock.h"
#include "platform/draw/GoldenImage.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/window/ScreenApi.h"
#include "screens/lessons/conversation/CanvasConversation.h"
#include "screens/lessons/conversation/CanvasConversationIntro.h"
#include "resources/TImageButton.h"
#include "resources/TVideoControl.h"
#include "screens/lessons/conversation/CanvasConversationSmall.h"
#include "screens/lessons/conversation/ConversationModeButton.h"

namespace {

class ConversationGoldenTest : public lessontest::LessonScreensFixture {
 protected:
  void SetUp() override {
    plat::SetAudioBackend(m_backend);
    lessontest::LessonScreensFixture::SetUp();
  }
  void TearDown() override {
    lessontest::LessonScreensFixture::TearDown();
    plat::SetAudioBackend(nullptr);
    plat::SetScreenSize(m_screen.cx, m_screen.cy);
  }
  void OpenEntry() {
    Navigate(lessontest::kPlainScreen);
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    Navigate(562);
  }
  // A real click in the middle of a control (a text or image button: of its text).
  void ClickOn(plat::CWnd* control) const {
    ASSERT_NE(control, nullptr);
    RECT rc{};
    control->GetClientRect(&rc);
    if (auto* text = dynamic_cast<TButtonText*>(control)) rc = text->GetHitRect();
    if (auto* image = dynamic_cast<TImageButton*>(control)) rc = *image->GetHitRect();
    // The mouse comes over the control first, as a hand's does, so it takes the hover.
    const POINT at = OnScreen(*control, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    plat::InjectMouseMove(at.x, at.y);
    Settle();
    plat::InjectMouseMove(at.x, at.y);
    Settle();
    Click(*control, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  static bool Until(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Settle();
      plat::Sleep(5);
    }
    return true;
  }
  void Shoot(TCanvas& screen, int width, int height, const std::string& golden) {
    screen.Invalidate(TRUE);
    screen.UpdateWindow();
    Settle();
    const auto shot = Grab(screen, RECT{0, 0, width, height});
    EXPECT_TRUE(plat::test::MatchesGolden(*shot, golden));
  }

  SIZE m_screen = plat::GetScreenSize();
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
};

TEST_F(ConversationGoldenTest, Intro) {
  OpenEntry();
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(Current());
  ASSERT_NE(intro, nullptr);
  SizeCanvas(*intro, 800, 600);
  Shoot(*intro, 800, 600, "conversation-intro");
}

TEST_F(ConversationGoldenTest, SmallWindowAndEmbeddedIntro) {
  plat::SetScreenSize(1024, 600);
  m_pApp->MeasureDesktop();
  OpenEntry();
  auto* small = dynamic_cast<CCanvasConversationSmall*>(Current());
  ASSERT_NE(small, nullptr);
  SizeCanvas(*small, 800, 560);
  Shoot(*small, 800, 560, "conversation-small");
  ClickOn(small->GetOpenButton());
  auto* frame = dynamic_cast<CMainFrame*>(plat::CWnd::FromHandle(Frame()->GetEmbeddedFrame()));
  ASSERT_NE(frame, nullptr);
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(frame->GetCurrentCanvas());
  ASSERT_NE(intro, nullptr);
  SizeCanvas(*intro, 800, 560);
  Shoot(*intro, 800, 560, "conversation-intro-embedded");
  frame->PostMessage(WM_CLOSE, 0, 0);
  Settle();
}

TEST_F(ConversationGoldenTest, ConverseListening) {
  OpenEntry();
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(Current());
  ASSERT_NE(intro, nullptr);
  ClickOn(intro->GetVideoControl()->GetPlay());
  auto* screen = dynamic_cast<CCanvasConversation*>(Current());
  ASSERT_NE(screen, nullptr);
  SizeCanvas(*screen, 800, 600);
  ClickOn(screen->GetConverseButton());
  // The movie's sound runs on the silent mixer: each step plays 20 ms of it.
  ASSERT_TRUE(Until(
      [&] {
        m_backend->Advance(20);
        return screen->Manager().GetIndicator() == CConvSimsManager::kIndicatorSpeak;
      },
      15000));
  Shoot(*screen, 800, 600, "conversation-converse-listening");
}

}  // namespace
