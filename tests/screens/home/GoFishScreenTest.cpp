// The card game as a learner reaches it: signed in at the home, the games menu, its Go Fish entry
// (command 643) on a display tall enough for the table. The game is played by clicks on the
// table and typed answers, with Rusty's movie and sounds running in real time.
#include <chrono>

#include "HomeFixture.h"
#include "app/LessonComboBox.h"
#include "framework/controls/TEdit.h"
#include "platform/draw/GoldenImage.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "screens/home/gofish/CCanvasGoFish.h"
#include "screens/home/gofish/CGoFishArrowCursorWnd.h"
#include "screens/home/gofish/CGoFishPictureWnd.h"

namespace screens {
namespace {

// Plays the running game through injected clicks, typed answers and posted commands, then compares
// the engine's state with what the windows show. Setup opens the games menu (640) and posts 643
// through the message queue, so the game is the current canvas before a test body starts. Input
// helpers only queue events; Pump dispatches them, and RunUntil repeats Pump with media service
// until a condition holds in real time. Except for the instructions test, the tests wait for state
// 3 with the engine idle before they click. The card wait function is static, so teardown must put
// the real sleep back for later tests.
class GoFishScreenTest : public HomeFixture {
 protected:
  // A display at least as tall as the table needs: the course's limits lowered.
  static void SetInteger(const std::wstring& name, int value) {
    // Find gives a const entry, so the cast lets the stored variable be changed in place. A failed
    // assertion here leaves only this helper; SetUp runs on.
    auto* entry = const_cast<AppVariable*>(GetApp()->GetAppVariables()->Find(name));
    ASSERT_NE(entry, nullptr);
    entry->m_iKind = AppVariable::kindInteger;
    entry->m_iValue = value;
  }
  void SetUp() override {
    HomeFixture::SetUp();
    ASSERT_NE(Home(), nullptr);
    // Card waits become no-ops, so they add no real delay to a test.
    CGoFishCard::SetWait([](unsigned) {});
    // Both limits are lowered before the menu and the game are opened, so they are in place for
    // whatever reads them on the way.
    SetInteger(L"GOFISH_MIN_HEIGHT", 100);
    SetInteger(L"GOFISH_MIN_WIDTH", 100);
    Navigate(640);
    Frame()->PostMessage(WM_NAVIGATE, 643, 0);
    Pump();
    ASSERT_NE(Game(), nullptr) << "the games menu's Go Fish entry did not show the game";
  }
  void TearDown() override {
    CGoFishCard::SetWait([](unsigned ms) { plat::Sleep(ms); });
    HomeFixture::TearDown();
  }
  CCanvasGoFish* Game() const { return dynamic_cast<CCanvasGoFish*>(Current()); }
  CGoFishEngine& Engine() const { return Game()->GetEngine(); }
  // The queue run as the program's loop does, pre-translation first (the game's keys).
  void Pump() const {
    plat::MSG msg;
    // The count bounds the loop in case handlers keep posting new messages.
    for (int i = 0; i < 100000 && plat::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message == WM_QUIT) {
        // PeekMessageW has already removed the quit message, so it is posted again with its exit
        // code for an outer loop to find.
        plat::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      // A message consumed by pre-translation must not be dispatched as well, or one key could act
      // twice.
      if (!m_pApp->PreTranslateMessage(&msg)) {
        plat::TranslateMessage(&msg);
        plat::DispatchMessageW(&msg);
      }
    }
  }
  // Runs the program until the test holds, at most `seconds`; whether it held.
  template <class Test>
  bool RunUntil(Test test, int seconds = 20) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the clock, so one that already holds succeeds at once. The
    // last Pump still delivers queued messages, which may move the state on after the test held.
    while (!test()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump();
      // Media is serviced on each round, apart from the message queue; the 5 ms wait keeps the
      // loop from spinning.
      if (TWinApp* app = GetApp()) app->ServiceMedia();
      plat::WaitMessageTimeout(5);
    }
    Pump();
    return true;
  }
  // The state number alone is not enough: the engine can be in a state and still be busy.
  bool Waiting(int state) const { return Engine().GetState() == state && !Engine().IsBusy(); }
  // A click at a point of the table.
  void ClickTable(int x, int y) const {
    const POINT pt = OnScreen(*Game()->GetPicture(), x, y);
    plat::InjectClick(pt.x, pt.y);
    Pump();
  }
  void ClickCard(int slot) const {
    const RECT& rc = Game()->GetCard(slot).GetRect();
    // The centre of the card's rectangle, in the picture's own coordinates; ClickTable turns them
    // into screen coordinates.
    ClickTable((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  void Type(const std::wstring& text) const {
    for (wchar_t ch : text) plat::InjectChar(ch);
    Pump();
    // The characters are pumped first, so the edit holds the whole text when Enter arrives.
    plat::InjectKey(VK_RETURN, true);
    plat::InjectKey(VK_RETURN, false);
    Pump();
  }
  // Replaces the prompt's text as a learner selecting it all and typing does.
  void Answer(const std::wstring& text) const {
    Game()->GetPrompt()->SetWindowText(L"");
    Game()->GetPrompt()->SetFocus();
    Type(text);
  }
  std::wstring AnswerOf(int card) const {
    const GoFishWord* word = Engine().FindWord(card);
    return word ? word->m_strAnswer : std::wstring();
  }
};

TEST_F(GoFishScreenTest, TheTableIsBuiltForTheChosenLessonAndDealt) {
  CCanvasGoFish* game = Game();
  EXPECT_FALSE(game->IsEmbedded());
  ASSERT_NE(game->GetChooser(), nullptr);
  EXPECT_EQ(game->GetChooser()->GetCount(), 2);  // chapters 02 and 03 offer the card game
  EXPECT_TRUE(game->IsChapterOpen());
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); })) << "state " << Engine().GetState();
  EXPECT_EQ(Engine().GetDeckSize(), 16);
  const std::vector<int> hand = Engine().GetHand(CGoFishEngine::kPlayer);
  for (int slot = 0; slot < 5; ++slot) {
    const bool held = slot < static_cast<int>(hand.size());
    EXPECT_EQ(game->GetCard(slot).IsShown(), held) << slot;
    if (held) {
      EXPECT_EQ(game->GetCard(slot).GetCardId(), hand[static_cast<std::size_t>(slot)]);
    }
  }
  EXPECT_EQ(game->GetPrompt()->GetWindowText(), GetAppString(L"GoFish_Select_Card_Type"));
  // The counter reads pairs left, a hyphen, then cards still in the deck: 7 pairs left at position
  // 10 of 16 gives "7-6".
  EXPECT_EQ(game->GetDeckCounter()->GetWindowText(),
            std::to_wstring(Engine().GetPairsLeft()) + L"-" +
                std::to_wstring(Engine().GetDeckSize() - Engine().GetDeckPosition()));
  EXPECT_EQ(game->GetScoreLabel(0)->GetWindowText(), std::to_wstring(Engine().GetScore(0)));
  // The captions are the native words with their articles.
  const GoFishWord* word = Engine().FindWord(hand[0]);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(game->GetCard(0).GetCaption(), word->m_strCaption);
}

TEST_F(GoFishScreenTest, TheHandAfterASeededDealWithACardSelected) {
  // The fixed seed goes in before the wait for the deal, because the image comparison needs the
  // same cards on each run.
  Engine().SetSeedSource([] { return 7u; });
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); }));
  ClickCard(1);
  ASSERT_EQ(Engine().GetState(), 4);
  EXPECT_TRUE(Game()->GetCard(1).IsHighlighted());
  EXPECT_EQ(Engine().GetExpectedAnswer(), AnswerOf(Engine().GetHand(0)[1]));
  EXPECT_EQ(Game()->GetPrompt()->GetWindowText(), GetAppString(L"GoFish_Do_You_Have"));
  // The card row and the deck counter (the movie above them plays in real time).
  EXPECT_TRUE(plat::test::MatchesGolden(*Grab(*Game()->GetPicture(), RECT{0, 296, 632, 430}), "gofish-hand-selected"));
}

TEST_F(GoFishScreenTest, AClickDuringTheInstructionsCutsThemShort) {
  ASSERT_TRUE(RunUntil([&] { return Engine().GetState() == 1 && Engine().IsBusy(); }, 5));
  EXPECT_EQ(Engine().GetCurrentSegment(), 1700);
  ClickTable(20, 20);
  // Checked straight after the click's own Pump, so the segment must change at once and not when
  // the first one ends.
  EXPECT_EQ(Engine().GetCurrentSegment(), 1739);
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); }));
}

TEST_F(GoFishScreenTest, TheSoundSwitchMutesTheMovieAndRestoresIt) {
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); }));
  ASSERT_NE(Game()->GetMovie(), nullptr);
  const short volume = Game()->GetMovie()->GetVolume();
  // A volume above zero is needed first, or the negative value expected after muting would prove
  // little.
  ASSERT_GT(volume, 0);
  Game()->PostMessage(WM_APP + 11, CGoFishEngine::kSoundSwitch, 0);
  Pump();
  EXPECT_FALSE(Engine().IsSoundOn());
  EXPECT_LT(Game()->GetMovie()->GetVolume(), 0);
  EXPECT_EQ(Game()->GetButton(CGoFishEngine::kSoundSwitch)->GetCurrentFrame(), 0);
  // A right answer's word sound is taken as played at once: the turn goes on without waiting.
  ClickCard(0);
  // The card is read before the answer is typed, since a right answer may change the hand.
  const int card = Engine().GetHand(0)[0];
  Answer(AnswerOf(card));
  EXPECT_FALSE(Engine().GetState() == 5 && Engine().IsBusy());
  RunUntil([&] { return !Engine().IsBusy(); }, 10);
  Game()->PostMessage(WM_APP + 11, CGoFishEngine::kSoundSwitch, 0);
  Pump();
  EXPECT_TRUE(Engine().IsSoundOn());
  EXPECT_EQ(Game()->GetMovie()->GetVolume(), volume);
  EXPECT_EQ(Game()->GetButton(CGoFishEngine::kSoundSwitch)->GetCurrentFrame(), 1);
}

TEST_F(GoFishScreenTest, TheFourthClickOnRustyPlaysFeelLucky) {
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); }));
  for (int i = 0; i < 3; ++i) {
    ClickTable(314, 209);  // Rusty, inside the movie window
    // Segment -1 after each of the first three clicks shows that none of them started the reaction
    // early.
    EXPECT_EQ(Engine().GetCurrentSegment(), -1) << i;
  }
  ClickTable(314, 209);
  EXPECT_EQ(Engine().GetCurrentSegment(), 1713);
}

TEST_F(GoFishScreenTest, AWholeGameTypedToItsEnd) {
  ASSERT_TRUE(RunUntil([&] { return Waiting(3); }));
  bool wrongTried = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (Engine().GetState() != 17) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "the game did not end; state " << Engine().GetState();
    const int state = Engine().GetState();
    // States 3, 4 and 7 are the ones this loop answers; in any other, or while the engine is busy,
    // it only lets the program run.
    if (Engine().IsBusy() || (state != 3 && state != 4 && state != 7)) {
      RunUntil([&] { return !Engine().IsBusy() || Engine().GetState() == 17; }, 10);
      Pump();
      // RunUntil returns at once when the engine is idle in another state, so this short wait
      // keeps the loop from spinning.
      plat::WaitMessageTimeout(5);
      continue;
    }
    if (state == 3) {
      ClickCard(0);
      ASSERT_EQ(Engine().GetState(), 4);
      // The clicked slot 0 is the first card shown, and the current position is its index in the
      // hand, which need not be 0.
      const int card = Engine().GetHand(0)[static_cast<std::size_t>(Engine().GetCurrentPosition())];
      if (!wrongTried) {
        wrongTried = true;
        const std::size_t boxes = m_boxes.Count();
        // The added "x" makes the answer wrong whatever the card; this is tried once per game.
        Answer(L"x" + AnswerOf(card));
        ASSERT_EQ(m_boxes.Count(), boxes + 1) << "no hint for a wrong answer";
        // The hint is built from the first letter of the right answer and the number 1.
        EXPECT_EQ(m_boxes.Requests().back().text,
                  plat::Format(GetAppString(L"GoFish_Wrong_Answer_Hint"), AnswerOf(card)[0], 1));
        EXPECT_EQ(Engine().GetState(), 4);
      }
      Answer(AnswerOf(card));
      EXPECT_NE(Engine().GetState(), 4);
    } else if (state == 7) {
      const int asked = Engine().GetHand(1)[static_cast<std::size_t>(Engine().GetRustyPick())];
      const std::vector<int> hand = Engine().GetHand(0);
      // Rusty's card is looked up by its id, so the two cards of a pair carry the same id.
      const auto it = std::find(hand.begin(), hand.end(), asked);
      if (it == hand.end()) {
        ClickTable(385, 251);  // go fish
      } else {
        const int index = static_cast<int>(it - hand.begin());
        // The row shows five cards at a time, and integer division finds the page start: index 7
        // gives 7 / 5 * 5 = 5, then slot 7 % 5 = 2.
        while (Engine().GetCurrentPosition() != index / 5 * 5) {
          Game()->PostMessage(WM_APP + 11, CGoFishEngine::kRightArrow, 0);
          Pump();
        }
        ClickCard(index % 5);
      }
      EXPECT_NE(Engine().GetState(), 7);
    } else {
      RunUntil([&] { return Engine().GetState() != 4; }, 2);
    }
  }
  EXPECT_TRUE(wrongTried);
  for (const plat::MessageBoxRequest& box : m_boxes.Requests())
    EXPECT_EQ(box.text.find(L"Sound not found"), std::wstring::npos) << plat::ToUtf8(box.text);
  EXPECT_EQ(Game()->GetScoreLabel(0)->GetWindowText(), std::to_wstring(Engine().GetScore(0)));
  EXPECT_EQ(Game()->GetScoreLabel(1)->GetWindowText(), std::to_wstring(Engine().GetScore(1)));
  // The 16 cards make 8 pairs, and each pair taken scores one point: scores of 5 and 3 leave 0
  // pairs.
  EXPECT_EQ(8 - Engine().GetPairsLeft(), Engine().GetScore(0) + Engine().GetScore(1));
  // A draw counts as a win for the learner: 4 to 4 expects the winning text.
  const std::wstring end_message = Engine().GetScore(1) > Engine().GetScore(0) ? GetAppString(L"GoFish_You_Lost")
                                                                               : GetAppString(L"GoFish_You_Win");
  EXPECT_EQ(Game()->GetMessageLabel()->GetWindowText(), end_message);
}

}  // namespace
}  // namespace screens
