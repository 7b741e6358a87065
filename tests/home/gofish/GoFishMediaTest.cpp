// Rusty's movie segments and the game's sounds as the rules use them: time codes, the choice
// of a segment, the waits and their ends (also for media that cannot play), the sound switch,
// the cut instructions, the lucky clicks, the idle notices and the paging of the hand.
#include <gtest/gtest.h>

#include <set>

#include "GoFishStandIn.h"
#include "screens/home/gofish/GoFishEngine.h"
#include "screens/home/gofish/GoFishSegments.h"

namespace gofish_test {
namespace {

TEST(GoFishSegments, TimeCodesReadByPosition) {
  long start = -1;
  long end = -1;
  ASSERT_TRUE(gofish::ParseSegmentTimes(L"0:01:15-0:02:00", start, end));
  EXPECT_EQ(start, (1 * 30 + 15) * 20);  // 1.5 s = 900 units
  EXPECT_EQ(end, 60 * 20);
  ASSERT_TRUE(gofish::ParseSegmentTimes(L"1:00:00-1:00:01", start, end));
  EXPECT_EQ(start, 36000);
  EXPECT_EQ(end, 36020);
  for (const wchar_t* bad : {L"", L"0:01:15-0:02", L"0:01:15", L"x:01:15-0:02:00", L"0:02:00-0:01:00",
                             L"0:01:00-0:01:00"}) {
    EXPECT_FALSE(gofish::ParseSegmentTimes(bad, start, end)) << testing::PrintToString(std::wstring(bad));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
  }
}

class GoFishMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGoFishEngine::ForgetIdleCount();
    m_engine.SetClock([this] { return m_now; });
    m_engine.SetActive(true);
  }
  // A dealt game in state 3 with the player holding `cards` cards (words 1..cards).
  void Hand(int cards) {
    m_engine.InitData(Words(cards));
    std::vector<int> deck;
    for (int twice = 0; twice < 2; ++twice)
      for (int i = 1; i <= cards; ++i) deck.push_back(i);
    m_engine.SetDeck(deck);
    for (int i = 0; i < cards; ++i) m_engine.AddToHand(CGoFishEngine::kPlayer);
    m_engine.AddToHand(CGoFishEngine::kRusty);
    m_engine.ShowState(3);
    m_engine.DisplayHand();
  }

  StandInTable m_table;
  CGoFishEngine m_engine{m_table};
  unsigned m_now = 5000;
};

TEST_F(GoFishMediaTest, ASegmentIsOneOfItsRangeAndASecondRequestWhileBusyIsIgnored) {
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    m_engine.PlaySegment(1745, 3);
    ASSERT_TRUE(m_engine.IsBusy());
    m_engine.PlaySegment(1700, 0);  // ignored
    m_engine.PlaySound(L"SND_X", true);  // ignored
    seen.insert(m_table.m_aSegments.back());
    m_table.m_ends.clear();
    m_engine.MovieSegmentDone();
    EXPECT_FALSE(m_engine.IsBusy());
  }
  EXPECT_EQ(seen, (std::set<int>{1745, 1746, 1747}));
  EXPECT_EQ(m_table.m_aSegments.size(), 60u);
  EXPECT_TRUE(m_table.m_aSounds.empty());
  m_table.m_aSegments.clear();
  for (int i = 0; i < 5; ++i) {
    m_engine.PlaySegment(1757, 0);
    m_engine.MovieSegmentDone();
  }
  EXPECT_EQ(m_table.m_aSegments, std::vector<int>(5, 1757));
}

TEST_F(GoFishMediaTest, MediaThatCannotPlayFinishAtOnce) {
  // A segment without a string or time code, or without a movie: busy cleared, the step posted.
  m_table.m_bSegmentsFail = true;
  m_engine.PlaySegment(1700, 0);
  EXPECT_FALSE(m_engine.IsBusy());
  EXPECT_EQ(m_table.m_iPostedAdvances, 1);
  EXPECT_EQ(m_engine.GetCurrentSegment(), -1);
  // A notifying sound that cannot be created, or that stopped before its listener was added.
  for (auto answer : {IGoFishTable::SoundStart::kNotCreated, IGoFishTable::SoundStart::kStopped}) {
    m_table.m_iPostedAdvances = 0;
    m_table.m_eSoundAnswer = answer;
    m_engine.PlaySound(L"SND_GONE", true);
    EXPECT_FALSE(m_engine.IsBusy());
    EXPECT_EQ(m_table.m_iPostedAdvances, 1);
    // A late stop from the listener as well brings no second step.
    m_engine.SoundDone();
    EXPECT_EQ(m_table.m_iPostedAdvances, 1);
  }
  // A sound that plays: busy until its stop, one step for it.
  m_table.m_iPostedAdvances = 0;
  m_table.m_eSoundAnswer = IGoFishTable::SoundStart::kPlaying;
  m_engine.PlaySound(L"SND_1", true);
  EXPECT_TRUE(m_engine.IsBusy());
  EXPECT_EQ(m_table.m_iPostedAdvances, 0);
  m_engine.SoundDone();
  m_engine.SoundDone();
  EXPECT_FALSE(m_engine.IsBusy());
  EXPECT_EQ(m_table.m_iPostedAdvances, 1);
  // A sound without notify keeps the game free.
  m_engine.PlaySound(L"SND_GOFISH_GUNSHOT", false);
  EXPECT_FALSE(m_engine.IsBusy());
}

TEST_F(GoFishMediaTest, SoundOffEndsNotifyingSoundsAtOnceAndMutesTheMovie) {
  Hand(3);
  m_engine.OnCommand(CGoFishEngine::kSoundSwitch);
  EXPECT_FALSE(m_engine.IsSoundOn());
  EXPECT_EQ(m_table.m_aSounds, std::vector<std::wstring>{L"SND_GOFISH_GUNBELL"});
  EXPECT_EQ(m_table.m_aMutes, std::vector<bool>{true});
  m_table.m_iPostedAdvances = 0;
  m_engine.PlaySound(L"SND_1", true);
  EXPECT_FALSE(m_engine.IsBusy());
  EXPECT_EQ(m_table.m_iPostedAdvances, 1);
  EXPECT_EQ(m_table.m_aSounds.size(), 1u);  // nothing played
  m_engine.OnCommand(CGoFishEngine::kSoundSwitch);
  EXPECT_TRUE(m_engine.IsSoundOn());
  EXPECT_EQ(m_table.m_aMutes, (std::vector<bool>{true, false}));
}

TEST_F(GoFishMediaTest, APressDuringTheInstructionsCutsThemShort) {
  m_engine.InitData(Words(8));
  m_engine.SetSeedSource([] { return 11u; });
  m_engine.ShowState(22);
  m_engine.OnAdvance();
  ASSERT_EQ(m_engine.GetState(), 1);
  EXPECT_EQ(m_table.m_aSegments, std::vector<int>{1700});
  EXPECT_TRUE(m_engine.OnPress());  // swallowed
  EXPECT_EQ(m_table.m_aSegments, (std::vector<int>{1700, 1739}));
  m_table.Run(m_engine);
  EXPECT_EQ(m_engine.GetState(), 3);  // the deal followed
  EXPECT_EQ(m_engine.GetHand(0).size() + m_engine.GetHand(1).size() + 2 * static_cast<std::size_t>(8 - m_engine.GetPairsLeft()), 10u);
  EXPECT_FALSE(m_engine.OnPress());
}

TEST_F(GoFishMediaTest, TheFourthClickOnRustyInStates3And4PlaysFeelLucky) {
  Hand(3);
  for (int i = 0; i < 3; ++i) m_engine.OnCommand(CGoFishEngine::kRustySpot);
  EXPECT_TRUE(m_table.m_aSegments.empty());
  m_engine.OnCommand(CGoFishEngine::kCardCommand);  // state 4 counts as well
  ASSERT_EQ(m_engine.GetState(), 4);
  m_engine.OnCommand(CGoFishEngine::kRustySpot);
  EXPECT_EQ(m_table.m_aSegments, std::vector<int>{1713});
  m_engine.MovieSegmentDone();
  // Other states do not count.
  m_table.m_aSegments.clear();
  m_engine.ShowState(7);
  for (int i = 0; i < 8; ++i) m_engine.OnCommand(CGoFishEngine::kRustySpot);
  EXPECT_TRUE(m_table.m_aSegments.empty());
}

TEST_F(GoFishMediaTest, RustyIsBoredOnEveryOtherIdleNoticeOfTheRun) {
  Hand(3);
  m_now = 5000;
  m_engine.OnPress();
  m_now += 9000;
  m_engine.OnIdleTick();
  EXPECT_EQ(m_table.m_iPostedIdles, 0);
  m_now += 1;
  m_engine.OnIdleTick();
  EXPECT_EQ(m_table.m_iPostedIdles, 1);
  m_engine.OnIdle();
  ASSERT_EQ(m_table.m_aSegments.size(), 1u);
  EXPECT_GE(m_table.m_aSegments[0], 1769);
  EXPECT_LE(m_table.m_aSegments[0], 1777);
  EXPECT_EQ(m_table.m_iEyes, 1);
  m_engine.MovieSegmentDone();
  // The count lives for the run: a new game's first notice is the second one.
  CGoFishEngine other(m_table);
  other.SetActive(true);
  other.OnIdle();
  EXPECT_EQ(m_table.m_aSegments.size(), 1u);
  // With the sound off Rusty stays quiet.
  m_engine.ToggleSound();
  m_now += 20000;
  m_engine.OnIdleTick();
  EXPECT_EQ(m_table.m_iPostedIdles, 1);
}

TEST_F(GoFishMediaTest, PagingShowsFiveCardsAndWrapsBothWays) {
  struct Row {
    int m_iCards;
    bool m_bArrows;
    std::vector<int> m_aRight;  // positions after each right arrow
    std::vector<int> m_aLeft;   // positions after each left arrow from 0
  };
  static const Row kRows[] = {
      {5, false, {0}, {0}},
      {6, true, {5, 0}, {5, 0}},
      {11, true, {5, 10, 0}, {10, 5, 0}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.m_iCards);
    m_table = StandInTable();
    CGoFishEngine engine(m_table);
    engine.SetActive(true);
    engine.InitData(Words(row.m_iCards));
    std::vector<int> deck;
    for (int twice = 0; twice < 2; ++twice)
      for (int i = 1; i <= row.m_iCards; ++i) deck.push_back(i);
    engine.SetDeck(deck);
    for (int i = 0; i < row.m_iCards; ++i) engine.AddToHand(CGoFishEngine::kPlayer);
    engine.AddToHand(CGoFishEngine::kRusty);
    engine.ShowState(3);
    engine.DisplayHand();
    EXPECT_EQ(m_table.m_bArrows, row.m_bArrows);
    for (int position : row.m_aRight) {
      engine.OnCommand(CGoFishEngine::kRightArrow);
      EXPECT_EQ(engine.GetCurrentPosition(), position);
      EXPECT_EQ(m_table.m_aSlots[0], position + 1);
      const int shown = std::min(5, row.m_iCards - position);
      for (int k = 0; k < 5; ++k) EXPECT_EQ(m_table.m_aSlots[k], k < shown ? position + k + 1 : -1);
    }
    for (int position : row.m_aLeft) {
      engine.OnCommand(CGoFishEngine::kLeftArrow);
      EXPECT_EQ(engine.GetCurrentPosition(), position);
    }
  }
}

TEST_F(GoFishMediaTest, PagingWhileAskingGoesBackToChoosing) {
  Hand(7);
  m_engine.ToggleSpeechMode();
  m_engine.OnCommand(CGoFishEngine::kCardCommand + 2);
  ASSERT_EQ(m_engine.GetState(), 4);
  ASSERT_TRUE(m_engine.IsListening());
  m_engine.OnCommand(CGoFishEngine::kRightArrow);
  EXPECT_EQ(m_engine.GetState(), 3);
  EXPECT_FALSE(m_engine.IsListening());
  EXPECT_EQ(m_engine.GetSelectedSlot(), -1);
  EXPECT_EQ(m_engine.GetCurrentPosition(), 5);
}

}  // namespace
}  // namespace gofish_test
