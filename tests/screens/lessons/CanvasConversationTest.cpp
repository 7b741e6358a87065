// The conversation screens on the sample course: chapter 03's conversation entry, the intro,
// the conversation screen's controls and pacing, its score, the end with the stored result and
// the feedback screen, and the small window's embedded frame.
#include "LessonScreensFixture.h"
#include <chrono>
#include <optional>
#include <functional>

#include "app/UserPreferences.h"
#include "app/lessons/scores/ScoreStore.h"
#include "framework/controls/TButtonPush.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TProgressBar.h"
#include "framework/windows/TPanel.h"
#include "platform/core/Clock.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/window/DisplayedWindow.h"
#include "platform/window/ScreenApi.h"
#include "platform/window/WindowApi.h"
#include "resources/TImageButton.h"
#include "resources/TVideoControl.h"
#include "screens/lessons/conversation/CanvasConversation.h"
#include "screens/lessons/conversation/CanvasConversationIntro.h"
#include "screens/lessons/conversation/CanvasConversationSmall.h"
#include "screens/lessons/conversation/ConversationModeButton.h"
#include "screens/lessons/conversation/ConversationScore.h"
#include "screens/lessons/conversation/ConversationView.h"
#include "speech/CKVSpeechClient.h"
#include "speech/CKVSpeechServer.h"
#include "speech/KVClientEntry.h"

namespace {

class CanvasConversationTest : public lessontest::LessonScreensFixture {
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
  // Chapter 03 opened and its conversation entry chosen, as the activity menu asks for it.
  void OpenEntry() {
    Navigate(lessontest::kPlainScreen);
    ASSERT_TRUE(Frame()->OpenChapter(L"03", TRUE));
    Navigate(562);
  }
  CCanvasConversation* Conversation() {
    OpenEntry();
    auto* intro = dynamic_cast<CCanvasConversationIntro*>(Current());
    if (!intro || !intro->GetVideoControl()) return nullptr;
    ClickOn(intro->GetVideoControl()->GetPlay());
    return dynamic_cast<CCanvasConversation*>(Current());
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
  // Handles messages as they come (real time, bounded) until done.
  static bool PumpUntilFor(const std::function<bool()>& done, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Settle();
      plat::Sleep(5);
    }
    return true;
  }
  static bool Visible(plat::CWnd* wnd) { return wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible(); }

  SIZE m_screen = plat::GetScreenSize();
  std::shared_ptr<plat::NullAudioBackend> m_backend = std::make_shared<plat::NullAudioBackend>();
};

TEST(ConversationScoreTest, AverageHundredsTimesTwoPointSixTruncated) {
  struct Case {
    int answers;
    std::uint32_t total;
    int score;
  };
  // Worked by hand: 19,500 / 5,000 = 3, 3 x 2.6 = 7.8; 90,000 / 1,000 = 90, 90 x 2.6 = 234
  // (the store keeps 100); 90,000 in 16 bits is 24,464: 24 x 2.6 = 62.4.
  for (const Case& c : {Case{0, 0, 0}, Case{0, 5000, 0}, Case{50, 19500, 7}, Case{10, 90000, 234},
                        Case{10, 90000 % 65536, 62}, Case{1, 99, 0}, Case{4, 40000, 260}}) {
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(ConversationScore(c.answers, c.total), c.score);
  }
  // Each whole average q gives q x 26 / 10 in integers.
  for (int q = 0; q <= 100; ++q)
    EXPECT_EQ(ConversationScore(3, static_cast<std::uint32_t>(q) * 300 + 299), q * 26 / 10) << q;
}

// -1: the refresh leaves the control as it is.
int Opt(const std::optional<bool>& value) { return value ? (*value ? 1 : 0) : -1; }

TEST(ConversationViewTest, ModePlayStateIndicatorAndHoldChooseTheControls) {
  struct Row {
    int mode, play, indicator, hold;
    // practice checked, clickable; converse checked, clickable; panel, record enabled
    int pC, pK, cC, cK, panel, record;
    // listen, speak, wait, highlight, speak highlight, highlight place
    int listen, speak, wait, highlight, speakHighlight, slot;
    // play shown, pause shown, play enabled, pause enabled, hint enabled
    int playShown, pauseShown, playOn, pauseOn, hint;
  };
  const Row rows[] = {
      // Practice playing: the panel, no indicators; record and hint only while held.
      {0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, -1, 0, 1, -1, -1, 0},
      {0, 1, 2, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, -1, 0, 1, -1, -1, 1},
      // Converse playing: the three indicators, the highlight on the kind's place.
      {1, 1, 0, 0, 0, 1, 1, 0, 0, -1, 1, 1, 1, 0, 0, -1, 0, 1, -1, -1, 1},
      {1, 1, 1, 0, 0, 1, 1, 0, 0, -1, 0, 1, 1, 1, 0, 0, 0, 1, -1, -1, 1},
      {1, 1, 2, 0, 0, 1, 1, 0, 0, -1, 1, 0, 1, 1, 0, 1, 0, 1, -1, -1, 1},
      {1, 1, 3, 0, 0, 1, 1, 0, 0, -1, 1, 1, 0, 1, 0, 2, 0, 1, -1, -1, 1},
      {1, 1, 4, 0, 0, 1, 1, 0, 0, -1, 1, 0, 1, 0, 1, -1, 0, 1, -1, -1, 1},
      // Paused: no highlight, the three indicators, play shown, no hint.
      {1, 2, 2, 0, 0, 1, 1, 0, 0, -1, 1, 1, 1, 0, 0, 1, 1, 0, -1, -1, 0},
      {1, 2, 4, 0, 0, 1, 1, 0, 0, -1, 1, 1, 1, 0, 0, -1, 1, 0, -1, -1, 0},
      {0, 2, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, -1, 1, 0, -1, -1, 0},
      // Idle: play, pause and hint enabled; converse shown selected whatever the mode.
      {0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, -1, -1, -1, 1, 1, 1},
      {1, 0, 1, 0, 0, 1, 1, 0, 0, -1, 0, 1, 1, 1, 0, 0, -1, -1, 1, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << r.mode << " play " << r.play << " indicator " << r.indicator
                                    << " hold " << r.hold);
    const ConversationView v = DecideConversationView(r.mode, r.play, r.indicator, r.hold);
    EXPECT_EQ(v.practiceChecked, r.pC == 1);
    EXPECT_EQ(v.practiceClickable, r.pK == 1);
    EXPECT_EQ(v.converseChecked, r.cC == 1);
    EXPECT_EQ(v.converseClickable, r.cK == 1);
    EXPECT_EQ(v.panelShown, r.panel == 1);
    EXPECT_EQ(Opt(v.recordEnabled), r.record);
    EXPECT_EQ(v.listenShown, r.listen == 1);
    EXPECT_EQ(v.speakShown, r.speak == 1);
    EXPECT_EQ(v.waitShown, r.wait == 1);
    EXPECT_EQ(v.highlightShown, r.highlight == 1);
    EXPECT_EQ(v.speakHighlightShown, r.speakHighlight == 1);
    EXPECT_EQ(v.highlightSlot, r.slot);
    EXPECT_EQ(Opt(v.playShown), r.playShown);
    EXPECT_EQ(Opt(v.pauseShown), r.pauseShown);
    EXPECT_EQ(Opt(v.playEnabled), r.playOn);
    EXPECT_EQ(Opt(v.pauseEnabled), r.pauseOn);
    EXPECT_EQ(Opt(v.hintEnabled), r.hint);
    EXPECT_FALSE(v.ended);
  }
  EXPECT_TRUE(DecideConversationView(1, 3, 2, 0).ended);
}

TEST_F(CanvasConversationTest, TheEntryOpensTheIntroAndPlayTheConversation) {
  OpenEntry();
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(Current());
  ASSERT_NE(intro, nullptr) << "562 on a tall screen shows the intro";
  EXPECT_FALSE(intro->IsEmbedded());
  EXPECT_EQ(intro->GetCloseButton(), nullptr);
  ASSERT_NE(intro->GetPicture(), nullptr);
  EXPECT_EQ(intro->GetPictureRect().top, 94);
  ASSERT_NE(intro->GetVideoControl(), nullptr);
  EXPECT_FALSE(intro->GetVideoControl()->GetStop()->IsEnabled());
  ClickOn(intro->GetVideoControl()->GetPlay());
  auto* screen = dynamic_cast<CCanvasConversation*>(Current());
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsEmbedded());
  EXPECT_EQ(screen->GetPlayState(), CCanvasConversation::kPlaying);
  EXPECT_EQ(screen->GetMode(), CCanvasConversation::kModePractice);
  EXPECT_EQ(screen->GetMovieRect().top, 94);
  EXPECT_EQ(screen->GetPaletteName(), L"ANI_CONV_BCK_1030");
  EXPECT_TRUE(screen->GetVideoControl()->GetStop()->IsEnabled()) << "the start leaves stop usable";
  EXPECT_EQ(screen->GetBackgroundName(), L"ANI_CONV_BCK_1");
}

TEST_F(CanvasConversationTest, ModeToggleShowsTheRightControls) {
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  // Practice: the practice panel, no indicators; the practice button is the selected one.
  EXPECT_TRUE(Visible(screen->GetPracticePanel()));
  EXPECT_FALSE(Visible(screen->GetListen()));
  EXPECT_TRUE(screen->GetPracticeButton()->IsChecked());
  EXPECT_FALSE(screen->GetPracticeButton()->IsClickable());
  EXPECT_TRUE(screen->GetConverseButton()->IsClickable());
  ClickOn(screen->GetPracticeButton());
  EXPECT_EQ(screen->GetMode(), CCanvasConversation::kModePractice) << "the selected mode's button takes no click";
  ClickOn(screen->GetConverseButton());
  EXPECT_EQ(screen->GetMode(), CCanvasConversation::kModeConverse);
  EXPECT_EQ(screen->GetPracticeHold(), 0);
  EXPECT_EQ(screen->GetHintLevel(), 0);
  EXPECT_FALSE(Visible(screen->GetPracticePanel()));
  EXPECT_TRUE(screen->GetConverseButton()->IsChecked());
  EXPECT_FALSE(screen->GetConverseButton()->IsClickable());
  EXPECT_TRUE(screen->GetPracticeButton()->IsClickable());
  // The strip at the design size (places 90 pixels apart, the listen place 5 pixels right of
  // the converse button): the movable highlight on the listen place, then on the speak place;
  // the recogniser hearing speech shows the second speak highlight instead.
  SizeCanvas(*screen, 800, 600);
  EXPECT_EQ(screen->GetStripOrigin().x, RectIn(*screen->GetConverseButton(), *screen).right + 5);
  EXPECT_EQ(screen->GetStripStep(), 90);
  screen->Manager().OnStartMovie();
  EXPECT_TRUE(Visible(screen->GetHighlight()));
  EXPECT_FALSE(Visible(screen->GetListen()));
  EXPECT_EQ(RectIn(*screen->GetHighlight(), *screen).left, screen->GetStripOrigin().x);
  EXPECT_EQ(screen->GetHighlight()->GetText(), L"Listen");
  SimsQueue::ConvStateCallback(7, 0, &screen->Queue());
  EXPECT_EQ(RectIn(*screen->GetHighlight(), *screen).left, screen->GetStripOrigin().x + 90);
  EXPECT_EQ(screen->GetHighlight()->GetText(), L"Speak");
  EXPECT_TRUE(Visible(screen->GetListen()));
  EXPECT_FALSE(Visible(screen->GetSpeak()));
  SimsQueue::ConvStateCallback(6, 0, &screen->Queue());
  EXPECT_TRUE(Visible(screen->GetSpeakHighlight()));
  EXPECT_FALSE(Visible(screen->GetHighlight()));
  EXPECT_FALSE(Visible(screen->GetSpeak()));
  EXPECT_EQ(RectIn(*screen->GetSpeakHighlight(), *screen).left, screen->GetStripOrigin().x + 90);
  ClickOn(screen->GetPracticeButton());
  EXPECT_EQ(screen->GetMode(), CCanvasConversation::kModePractice);
}

TEST_F(CanvasConversationTest, PauseResumeAndStopBackToTheIntro) {
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  ClickOn(screen->GetVideoControl()->GetPause());
  EXPECT_EQ(screen->GetPlayState(), CCanvasConversation::kPaused);
  EXPECT_TRUE(Visible(screen->GetVideoControl()->GetPlay()));
  EXPECT_FALSE(Visible(screen->GetVideoControl()->GetPause()));
  EXPECT_FALSE(screen->GetHintButton()->IsEnabled());
  ClickOn(screen->GetVideoControl()->GetPlay());
  EXPECT_EQ(screen->GetPlayState(), CCanvasConversation::kPlaying);
  EXPECT_TRUE(Visible(screen->GetVideoControl()->GetPause()));
  ClickOn(screen->GetVideoControl()->GetStop());
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(Current());
  ASSERT_NE(intro, nullptr);
  EXPECT_FALSE(intro->IsEmbedded());
}

TEST_F(CanvasConversationTest, HintLevelCyclesAndTheTextNamesTheLine) {
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  ClickOn(screen->GetConverseButton());
  std::vector<int> levels{screen->GetHintLevel()};
  for (int i = 0; i < 3; ++i) {
    ClickOn(screen->GetHintButton());  // shown
    EXPECT_TRUE(screen->IsHintShown());
    EXPECT_EQ(screen->GetHintButtonText(), L"Hide hint");
    EXPECT_NE(screen->GetHintText().find(L"Screen character said:"), std::wstring::npos);
    ClickOn(screen->GetHintButton());  // closed: next level
    EXPECT_FALSE(screen->IsHintShown());
    EXPECT_EQ(screen->GetHintButtonText(), L"Show hint");
    levels.push_back(screen->GetHintLevel());
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CanvasConversationTest, TheEndStoresTheScoreOnceAndShowsTheFeedback) {
  SignIn(L"Tess");
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  ClickOn(screen->GetConverseButton());
  screen->OnSimEnd();
  EXPECT_EQ(screen->GetPlayState(), CCanvasConversation::kEnded);
  EXPECT_EQ(screen->GetFeedbackPosts(), 1);
  // Further refreshes of the ended screen post nothing more.
  screen->SetStateButtons();
  screen->SetStateButtons();
  EXPECT_EQ(screen->GetFeedbackPosts(), 1);
  const auto requests = Requests();
  int feedback = 0;
  for (const auto& [id, data] : requests) feedback += id == 654;
  EXPECT_EQ(feedback, 1);
  int score = -1;
  int total = -1;
  EXPECT_EQ(GetExerciseScore(L"03", 9, 31, 0, &score, &total), 1);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(total, 5);
}

TEST_F(CanvasConversationTest, ASecondVisitKeepsTheCommandContextAndTheDefaultClient) {
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  CKVSpeechServer* server = CKVSpeechServer::Instance();
  ASSERT_NE(server, nullptr);
  Navigate(510);  // the story screen between two visits
  Navigate(515);
  screen = dynamic_cast<CCanvasConversation*>(Current());
  ASSERT_NE(screen, nullptr);
  const KVClientEntry* entry = server->GetEntry(screen->Queue().CommandClient()->GetInstance());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->strContext, L"Command");
  EXPECT_EQ(entry->bActivate, 1);
  EXPECT_EQ(server->GetDefaultClient(), screen->Queue().ConversationClient());
}

TEST_F(CanvasConversationTest, ConversePacingNeedsNoInputPracticeWaitsForRecord) {
  CCanvasConversation* screen = Conversation();
  ASSERT_NE(screen, nullptr);
  ClickOn(screen->GetConverseButton());
  // Untouched but for the movie's sound (20 ms a step on the silent mixer): once the first line
  // has played the recognition waits in the queue, and it starts within 1.2 s.
  std::chrono::steady_clock::time_point queued{};
  ASSERT_TRUE(PumpUntilFor(
      [&] {
        m_backend->Advance(20);
        if (queued == std::chrono::steady_clock::time_point{} && screen->Queue().WaitingCount() == 1)
          queued = std::chrono::steady_clock::now();
        return screen->Manager().GetIndicator() == CConvSimsManager::kIndicatorSpeak;
      },
      15000));
  ASSERT_NE(queued, std::chrono::steady_clock::time_point{});
  EXPECT_LT(std::chrono::steady_clock::now() - queued, std::chrono::milliseconds(1200));
  EXPECT_EQ(screen->GetServiceCountdown(), 0);
  EXPECT_FALSE(screen->IsServiceTimerRunning());
  // Practice: after the check the queue waits for the record button, however many messages pass.
  ClickOn(screen->GetPracticeButton());
  screen->CheckPlayMode();
  EXPECT_EQ(screen->GetPracticeHold(), 1);
  EXPECT_TRUE(screen->GetRecordButton()->IsEnabled());
  for (int i = 0; i < 30; ++i) screen->SendMessage(WM_NULL, 0, 0);
  EXPECT_EQ(screen->GetPracticeHold(), 1) << "practice waits for the record button";
  ClickOn(screen->GetRecordButton());
  EXPECT_EQ(screen->GetPracticeHold(), 0);
  EXPECT_EQ(screen->GetSpeakingBar()->GetPos(), 0);
}

TEST_F(CanvasConversationTest, TheSmallWindowOpensOneEmbeddedFrame) {
  plat::SetScreenSize(1024, 600);
  m_pApp->MeasureDesktop();
  OpenEntry();
  auto* small = dynamic_cast<CCanvasConversationSmall*>(Current());
  ASSERT_NE(small, nullptr) << "562 on a low screen shows the small window";
  CMainFrame* main = Frame();
  ClickOn(small->GetOpenButton());
  const HWND embedded = main->GetEmbeddedFrame();
  ASSERT_NE(embedded, nullptr);
  Settle();
  EXPECT_TRUE(plat::IsIconic(main->m_hWnd));
  EXPECT_FALSE(main->IsWindowEnabled());
  EXPECT_TRUE(main->IsInModalState());
  EXPECT_EQ(plat::DisplayedWindow(), embedded);
  auto* frame = dynamic_cast<CMainFrame*>(plat::CWnd::FromHandle(embedded));
  ASSERT_NE(frame, nullptr);
  auto* intro = dynamic_cast<CCanvasConversationIntro*>(frame->GetCurrentCanvas());
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsEmbedded());
  EXPECT_NE(intro->GetCloseButton(), nullptr);
  EXPECT_EQ(intro->GetPictureRect().top, 49);
  EXPECT_EQ(frame->GetCurrentChapter(), L"03");
  // A second press brings the same frame back.
  EXPECT_EQ(small->OpenEmbeddedConversation(), 0);
  EXPECT_EQ(main->GetEmbeddedFrame(), embedded);
  // Play in the frame: the conversation, embedded.
  ClickOn(intro->GetVideoControl()->GetPlay());
  auto* screen = dynamic_cast<CCanvasConversation*>(frame->GetCurrentCanvas());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsEmbedded());
  EXPECT_NE(screen->GetCloseButton(), nullptr);
  EXPECT_EQ(screen->GetMovieRect().top, 49);
  // The end closes the frame, gives the main window back and shows the feedback there.
  screen->OnSimEnd();
  Settle();
  EXPECT_FALSE(plat::IsWindow(embedded));
  EXPECT_EQ(main->GetEmbeddedFrame(), nullptr);
  EXPECT_TRUE(main->IsWindowEnabled());
  EXPECT_FALSE(plat::IsIconic(main->m_hWnd));
  EXPECT_EQ(Current()->GetCanvasId(), 654);
}

}  // namespace
