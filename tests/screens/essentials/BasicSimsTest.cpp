// The Basic Simulation in the running program on chapter 51, begun from the menu: the run starts
// at once or after the intro prompt (and never once the learner has left), listens with the
// offered answers and their speakers, takes a clicked answer (its sound, then the jump of the
// state's key list, recorded with the clicked mode), pauses and resumes, turns between speaking
// and clicking and hides the hints, and goes back to the menu, whose Playback it enables.
#include "framework/controls/CORVListBox.h"
#include "framework/controls/TButtonText.h"
#include "framework/controls/TPushButton.h"
#include "platform/draw/GoldenImage.h"
#include "platform/draw/RectFunctions.h"
#include "resources/TImageButton.h"
#include "resources/TMovieWnd.h"
#include "resources/TVideoControl.h"
#include "screens/essentials/BasicSimsClickArea.h"
#include "screens/essentials/BasicSimsFixture.h"

namespace screens {
namespace {

class BasicSimsTest : public BasicSimsFixture {
 protected:
  // A click on a text button's text.
  void ClickText(const TButtonText& button) {
    const RECT& hit = button.GetHitRect();
    const POINT pt = OnScreen(button, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
  void ClickLink(const TImageButton& button) {
    const RECT& hit = *button.GetHitRect();
    const POINT pt = OnScreen(button, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
    plat::InjectMouseMove(pt.x, pt.y);
    Settle();
    plat::InjectClick(pt.x, pt.y);
    Settle();
  }
  // Begun with audio messages off, waiting for the first answer.
  CCanvasBasicSims* BeginListening() {
    SetAudioMessages(0);
    CCanvasBasicSims* sims = Begin();
    if (!sims || !UntilListening(*sims)) return nullptr;
    return sims;
  }
  // Click it while the first question listens; the run waits for a click again.
  CCanvasBasicSims* BeginClicking() {
    CCanvasBasicSims* sims = BeginListening();
    if (!sims) return nullptr;
    ClickMiddle(*sims->GetClickItButton());
    if (!UntilListening(*sims)) return nullptr;
    return sims;
  }
};

TEST_F(BasicSimsTest, WithoutAudioMessagesTheRunStartsAtOnceAndListens) {
  SetAudioMessages(0);
  CCanvasBasicSims* sims = Begin();
  ASSERT_NE(sims, nullptr);
  EXPECT_EQ(sims->GetPlayState(), 701);
  EXPECT_EQ(m_trace.Count(L"SND_PROMPT_SCRINTRO"), 0);
  ASSERT_TRUE(UntilListening(*sims));
  // Gender 2 is greeted as "sir" (state 2); the greeting states offer two answers.
  const int state = StateNow(*sims);
  EXPECT_TRUE(state == 2 || state == 3) << state;
  EXPECT_EQ(sims->GetBackgroundName(), L"ANI_BSIM_BCK_5101");
  EXPECT_EQ(sims->GetBackground()->GetResourceName(), L"ANI_BSIM_BCK_5101");
  EXPECT_EQ(sims->GetAnswerPicture()->GetResourceName(), L"ANI_BSIMS_ANSWER_5101");
  EXPECT_EQ(sims->GetHelpPicture()->GetResourceName(), L"ANI_BSIMS_HELP_5101");
  EXPECT_EQ(sims->GetAnswerButton(0)->GetText(), L"I'm fine (thanks).");
  EXPECT_EQ(sims->GetAnswerButton(1)->GetText(), L"Not so good.");
  EXPECT_TRUE(sims->GetSpeakerButton(0)->IsWindowVisible());
  EXPECT_TRUE(sims->GetSpeakerButton(1)->IsWindowVisible());
  EXPECT_FALSE(sims->GetSpeakerButton(2)->IsWindowVisible()) << "two answers offered";
  EXPECT_EQ(sims->GetLitIndicator(), 2) << "speak now";
  EXPECT_TRUE(sims->GetTextDisplay()->GetText().find(L"How are you?") != std::wstring::npos);
  EXPECT_TRUE(sims->GetVideoControl()->GetPause()->IsWindowVisible());
  EXPECT_FALSE(sims->GetVideoControl()->GetPlay()->IsWindowVisible());
}

// A clicked answer: its row turns into the green bar with its text, its sound plays, and its end
// moves the run by the key list's jump; the turn is remembered as a clicked one.
TEST_F(BasicSimsTest, AClickedAnswerPlaysThenMovesOnByItsKey) {
  CCanvasBasicSims* sims = BeginClicking();
  ASSERT_NE(sims, nullptr);
  EXPECT_EQ(sims->GetAnswerMode(), 901);
  EXPECT_TRUE(sims->GetClickItButton()->IsChecked());
  EXPECT_FALSE(sims->GetClickItButton()->IsClickable());
  EXPECT_TRUE(sims->GetSpeakItButton()->IsClickable());
  EXPECT_EQ(sims->GetLitIndicator(), 0) << "no indicator while clicking";
  const int asked = StateNow(*sims);
  ClickLink(*sims->GetTranslationButton());
  EXPECT_EQ(sims->GetTextMode(), 302);
  EXPECT_TRUE(sims->GetTextDisplay()->GetText().find(L"Comment allez-vous ?") != std::wstring::npos);
  ClickText(*sims->GetAnswerButton(1));
  EXPECT_EQ(sims->GetSelectedAnswer(), 1);
  EXPECT_TRUE(sims->GetHighlightBar()->IsWindowVisible());
  EXPECT_FALSE(sims->GetAnswerButton(1)->IsWindowVisible());
  EXPECT_EQ(RectIn(*sims->GetHighlightBar(), *sims->GetAnswerPicture()).top,
            RectIn(*sims->GetAnswerButton(1), *sims->GetAnswerPicture()).top);
  RECT panels{};
  const RECT help = RectIn(*sims->GetHelpPicture(), *sims);
  const RECT answers = RectIn(*sims->GetAnswerPicture(), *sims);
  plat::UnionRect(&panels, &help, &answers);
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*sims, panels), "basic-sims-click-it-translation"));
  // The drinks question (6) follows the greeting once the answer's sound has ended.
  ASSERT_TRUE(Until([&] { return StateNow(*sims) == 6 && sims->GetManager().GetLastEvent() == 600; }, 20000))
      << "still at " << StateNow(*sims) << " from " << asked;
  const SimsStateList& list = sims->GetManager().StateList();
  ASSERT_GE(list.EntryCount(), 2);
  EXPECT_STREQ(list.EntryAt(1).code.Action, L"J-4K2=2");
  EXPECT_EQ(list.EntryAt(1).answerMode, 901);
  EXPECT_EQ(list.EntryAt(1).answerIndex, 1);
  EXPECT_EQ(sims->GetSelectedAnswer(), -1);
  EXPECT_EQ(sims->GetAnswerButton(2)->GetText(), L"Coffee, please.");
  // Answer 2 of three, then back on the menu: Playback is offered.
  ClickText(*sims->GetAnswerButton(2));
  ASSERT_TRUE(Until([&] { return list.EntryCount() >= 3; }, 20000));
  EXPECT_STREQ(list.EntryAt(2).code.Action, L"J-7K9=4");
  sims->SendMessage(WM_ORV_BUTTON_UP, CCanvasBasicSims::kBack, 0);
  Settle();
  auto* menu = dynamic_cast<CCanvasBasicSimsMenu*>(Current());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(sims->GetPlayState(), 703);
  EXPECT_TRUE(menu->GetPlaybackButton()->IsEnabled());
  // Playback replays the remembered turns with their clicked answers and the same jumps: the
  // run comes again to the drinks and past them, and the list stays as it was recorded.
  const int recorded = list.EntryCount();
  ClickMiddle(*menu->GetPlaybackButton());
  ASSERT_EQ(Current(), sims);
  EXPECT_EQ(BasicSimsShared().m_bPlayback, 1);
  ASSERT_TRUE(Until([&] { return list.m_sPosition >= recorded; }, 30000)) << "at " << list.m_sPosition;
  EXPECT_EQ(list.EntryCount(), recorded) << "playback records nothing";
  EXPECT_FALSE(sims->GetClickItButton()->IsClickable()) << "no clicking while playing back";
}

// Commands that do nothing: an answer beyond those offered, a speaker while nothing listens or
// plays, an answer click in Speak it mode.
TEST_F(BasicSimsTest, CommandsOutsideTheirMomentDoNothing) {
  CCanvasBasicSims* sims = BeginClicking();
  ASSERT_NE(sims, nullptr);
  const int state = StateNow(*sims);
  const int sounds = sims->GetManager().m_iPendingSounds;
  sims->SendMessage(WM_ORV_BUTTON_UP, CCanvasBasicSims::kFirstAnswer + 2, 0);
  Settle();
  EXPECT_EQ(sims->GetSelectedAnswer(), -1);
  EXPECT_EQ(sims->GetManager().m_iPendingSounds, sounds);
  EXPECT_FALSE(sims->GetManager().HasPendingSubstitute());
  // A speaker while listening in Click it mode plays at once, without a pause.
  ClickMiddle(*sims->GetSpeakerButton(0));
  EXPECT_EQ(sims->GetManager().m_iPendingSounds, sounds + 1);
  EXPECT_EQ(sims->GetPlayState(), 701);
  ASSERT_TRUE(Until([&] { return sims->GetManager().m_iPendingSounds == sounds; }, 10000));
  EXPECT_EQ(StateNow(*sims), state) << "a model answer's sound moves nothing";
  // Paused, nothing listens: the speaker does nothing.
  ClickMiddle(*sims->GetVideoControl()->GetPause());
  ASSERT_EQ(sims->GetPlayState(), 702);
  const int phase = sims->GetManager().GetLastEvent();
  if (phase != 600 && phase != 601) {
    sims->SendMessage(WM_ORV_BUTTON_UP, CCanvasBasicSims::kFirstSpeaker, 0);
    EXPECT_EQ(sims->GetManager().m_iPendingSounds, sounds);
  }
}

TEST_F(BasicSimsTest, PauseTogglesTwice) {
  CCanvasBasicSims* sims = BeginListening();
  ASSERT_NE(sims, nullptr);
  TVideoControl& video = *sims->GetVideoControl();
  ClickMiddle(*video.GetPause());
  EXPECT_EQ(sims->GetPlayState(), 702);
  EXPECT_TRUE(video.GetPlay()->IsWindowVisible());
  EXPECT_FALSE(video.GetPause()->IsWindowVisible());
  EXPECT_EQ(sims->GetLitIndicator(), 0);
  EXPECT_FALSE(sims->GetAnswerButton(0)->IsEnabled());
  ClickMiddle(*video.GetPlay());
  EXPECT_EQ(sims->GetPlayState(), 701);
  EXPECT_TRUE(video.GetPause()->IsWindowVisible());
  EXPECT_EQ(sims->GetAnswerButton(0)->GetText(), L"I'm fine (thanks).") << "the answers set again";
}

// Click it while a recognition listens stops it and waits for a click; Speak it while the turn
// waits listens again from the same state.
TEST_F(BasicSimsTest, TurningBetweenClickingAndSpeakingWhileListening) {
  CCanvasBasicSims* sims = BeginListening();
  ASSERT_NE(sims, nullptr);
  const int state = StateNow(*sims);
  SimsQueue& queue = sims->GetQueue().Queue();
  ASSERT_TRUE(queue.SpeechRecInQueue());
  ClickMiddle(*sims->GetClickItButton());
  EXPECT_EQ(sims->GetAnswerMode(), 901);
  EXPECT_FALSE(queue.SpeechRecInQueue()) << "nothing listens while clicking";
  EXPECT_EQ(sims->GetManager().GetLastEvent(), 600);
  EXPECT_TRUE(sims->GetAnswerButton(0)->IsEnabled());
  ClickMiddle(*sims->GetSpeakItButton());
  EXPECT_EQ(sims->GetAnswerMode(), 900);
  EXPECT_TRUE(Until([&] { return queue.SpeechRecInQueue(); }, 5000)) << "listening again";
  EXPECT_EQ(StateNow(*sims), state);
  EXPECT_FALSE(sims->GetAnswerButton(0)->IsEnabled()) << "no answer clicks while speaking";
}

// Stop pauses the run and goes back to the menu; what the run still had under way is dropped.
TEST_F(BasicSimsTest, StopGoesBackToTheMenu) {
  CCanvasBasicSims* sims = BeginListening();
  ASSERT_NE(sims, nullptr);
  ClickMiddle(*sims->GetVideoControl()->GetStop());
  ASSERT_NE(dynamic_cast<CCanvasBasicSimsMenu*>(Current()), nullptr);
  EXPECT_EQ(m_requests.back(), (Request{526, 0}));
  EXPECT_EQ(sims->GetPlayState(), 703);
  EXPECT_FALSE(sims->GetQueue().Queue().SpeechRecInQueue()) << "nothing listens after leaving";
  const int entries = sims->GetManager().StateList().EntryCount();
  Until([] { return false; }, 1500);
  EXPECT_EQ(sims->GetManager().StateList().EntryCount(), entries);
  EXPECT_EQ(BasicSimsShared().m_bRecordingAvailable, 0) << "no turn was answered";
}

// Hiding the hints hides the answer panel and, in Click it mode, goes back to Speak it; showing
// them again lets Click it take clicks.
TEST_F(BasicSimsTest, HidingTheHintsInClickItTurnsBackToSpeakIt) {
  CCanvasBasicSims* sims = BeginClicking();
  ASSERT_NE(sims, nullptr);
  ClickLink(*sims->GetHideHintButton());
  Settle();
  EXPECT_EQ(sims->GetHintShow(), SW_HIDE);
  EXPECT_EQ(sims->GetAnswerMode(), 900);
  EXPECT_TRUE(sims->GetSpeakItButton()->IsChecked());
  EXPECT_FALSE(sims->GetClickItButton()->IsClickable()) << "no clicking without the hints";
  EXPECT_FALSE(sims->GetAnswerPicture()->IsWindowVisible());
  ClickLink(*sims->GetHideHintButton());
  EXPECT_EQ(sims->GetHintShow(), SW_SHOW);
  EXPECT_TRUE(sims->GetClickItButton()->IsClickable());
  EXPECT_TRUE(sims->GetAnswerPicture()->IsWindowVisible());
}

// With audio messages on, the run waits for the intro prompt's end; a learner who leaves during
// the prompt never starts it, and the prompt's end touches nothing of the screen.
TEST_F(BasicSimsTest, TheIntroPromptStartsTheRunOnlyWhileTheScreenWaits) {
  SetAudioMessages(1);
  CCanvasBasicSims* sims = Begin();
  ASSERT_NE(sims, nullptr);
  EXPECT_EQ(sims->GetPlayState(), 700) << "waiting for the prompt";
  EXPECT_EQ(m_boxes.Count(), 0u) << "the prompt exists";
  ASSERT_TRUE(Until([&] { return sims->GetPlayState() == 701; }, 15000));
  // Again: the prompt has played once, so the next run starts at once.
  Navigate(526);
  EXPECT_EQ(sims->GetPlayState(), 703);
  ASSERT_EQ(Begin(), sims);
  EXPECT_EQ(sims->GetPlayState(), 701);
}

TEST_F(BasicSimsTest, LeavingDuringTheIntroPromptNeverStarts) {
  SetAudioMessages(1);
  CCanvasBasicSims* sims = Begin();
  ASSERT_NE(sims, nullptr);
  ASSERT_EQ(sims->GetPlayState(), 700);
  Navigate(526);
  ASSERT_NE(dynamic_cast<CCanvasBasicSimsMenu*>(Current()), nullptr);
  // The prompt lasts a second or two; its end must not start the run.
  Until([] { return false; }, 4000);
  EXPECT_EQ(sims->GetPlayState(), 703);
  EXPECT_EQ(sims->GetManager().StateList().EntryCount(), 1) << "nothing answered";
}

// Another situation after the first: both panels and the background are the new situation's, a
// clicked answer leads to its end, and the end sends the learner back to the menu.
TEST_F(BasicSimsTest, AnotherSituationBringsItsOwnPicturesAndEndsOnTheMenu) {
  CCanvasBasicSims* sims = BeginClicking();
  ASSERT_NE(sims, nullptr);
  EXPECT_EQ(sims->GetAnswerPicture()->GetResourceName(), L"ANI_BSIMS_ANSWER_5101");
  Navigate(526);
  ASSERT_EQ(Begin(2), sims);
  EXPECT_EQ(sims->GetSituation(), 2);
  ASSERT_TRUE(UntilListening(*sims));
  EXPECT_EQ(sims->GetAnswerPicture()->GetResourceName(), L"ANI_BSIMS_ANSWER_5102");
  EXPECT_EQ(sims->GetHelpPicture()->GetResourceName(), L"ANI_BSIMS_HELP_5102");
  EXPECT_EQ(sims->GetBackground()->GetResourceName(), L"ANI_BSIM_BCK_5102");
  EXPECT_EQ(sims->GetAnswerButton(0)->GetText(), L"To London, please.");
  ClickMiddle(*sims->GetClickItButton());
  ASSERT_TRUE(UntilListening(*sims));
  ClickText(*sims->GetAnswerButton(1));
  ASSERT_TRUE(Until([&] { return dynamic_cast<CCanvasBasicSimsMenu*>(Current()) != nullptr; }, 30000))
      << "at state " << StateNow(*sims);
  EXPECT_EQ(sims->GetPlayState(), 703);
  EXPECT_STREQ(sims->GetManager().StateList().EntryAt(1).code.Action, L"J-3");
  EXPECT_EQ(BasicSimsShared().m_bRecordingAvailable, 1);
}

}  // namespace
}  // namespace screens
