// The card game's rules on a stand-in table whose movie segments and sounds end at once. Decks
// come from the shuffle worked out in the test (GoFishStandIn.h), so the expected hands, pairs
// and turns are the rules' own, not the engine's.
#include <gtest/gtest.h>

#include <algorithm>

#include "GoFishStandIn.h"
#include "screens/home/gofish/GoFishEngine.h"

namespace gofish_test {
namespace {

bool Holds(const std::vector<int>& hand, int card) { return std::find(hand.begin(), hand.end(), card) != hand.end(); }

class GoFishEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { CGoFishEngine::ForgetIdleCount(); }

  // A game of n words shuffled with the seed, played to the first turn (instructions, deal).
  std::vector<int> Start(int n, unsigned seed) {
    m_engine.SetSeedSource([seed] { return seed; });
    m_engine.SetClock([this] { return m_now; });
    m_engine.InitControls();
    m_engine.SetActive(true);
    m_engine.InitData(Words(n));
    m_engine.ShowState(22);
    m_table.PostAdvance();
    return m_table.Run(m_engine);
  }
  // The player selects the slot of a card and types its answer.
  std::vector<int> Ask(int card) {
    const std::vector<int> hand = m_engine.GetHand(CGoFishEngine::kPlayer);
    const int index = static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin());
    while (m_engine.GetCurrentPosition() != index / 5 * 5) m_engine.OnCommand(CGoFishEngine::kRightArrow);
    m_engine.OnCommand(CGoFishEngine::kCardCommand + index % 5);
    std::vector<int> states{m_engine.GetState()};
    m_engine.ProcessAnswer(L"the w" + std::to_wstring(card));
    for (int s : m_table.Run(m_engine))
      if (s != states.back()) states.push_back(s);
    return states;
  }
  std::vector<int> Segments(std::size_t from) const {
    return {m_table.m_aSegments.begin() + static_cast<std::ptrdiff_t>(from), m_table.m_aSegments.end()};
  }
  static bool InRange(int id, int first, int count) { return id >= first && id < first + count; }

  StandInTable m_table;
  CGoFishEngine m_engine{m_table};
  unsigned m_now = 1000;
};

TEST_F(GoFishEngineTest, TheDealFollowsTheShuffleAndScoresPairsAtOnce) {
  for (unsigned seed : {1u, 7u, 1234u, 99999u}) {
    SCOPED_TRACE(seed);
    m_table = StandInTable();
    const std::vector<int> states = Start(8, seed);
    const std::vector<int> deck = ShuffledDeck(seed, 8);
    const Deal deal = DealOf(deck);
    EXPECT_EQ(m_engine.GetDeck(), deck);
    EXPECT_EQ(m_engine.GetHand(0), deal.m_aPlayer);
    EXPECT_EQ(m_engine.GetHand(1), deal.m_aRusty);
    EXPECT_EQ(m_engine.GetScore(0), deal.m_iPlayerPairs);
    EXPECT_EQ(m_engine.GetScore(1), deal.m_iRustyPairs);
    EXPECT_EQ(m_engine.GetPairsLeft(), 8 - deal.m_iPlayerPairs - deal.m_iRustyPairs);
    EXPECT_EQ(m_table.m_iPairsShown, m_engine.GetPairsLeft());
    EXPECT_EQ(m_table.m_iCardsShown, 16 - deal.m_iDrawn);
    EXPECT_EQ(states, (std::vector<int>{22, 1, 3}));
    EXPECT_EQ(m_table.m_aSegments, std::vector<int>{1700});
    EXPECT_EQ(m_table.m_iMovieSetups, 1);
    EXPECT_EQ(m_table.m_iIdleTimers, 1);
    EXPECT_EQ(m_table.m_aCharBar, std::vector<bool>{true});
  }
  // A deal with a pair in it: the score is shown and no card of the word stays in that hand.
  const unsigned seed = FindSeed(8, [](const std::vector<int>& deck) { return DealOf(deck).m_iPlayerPairs == 1; });
  ASSERT_NE(seed, 0u);
  m_table = StandInTable();
  Start(8, seed);
  const Deal deal = DealOf(ShuffledDeck(seed, 8));
  EXPECT_EQ(m_table.m_aScores[0], 1);
  EXPECT_EQ(m_engine.GetPairsLeft(), 7 - deal.m_iRustyPairs);
  EXPECT_EQ(m_engine.GetState(), 3);
  EXPECT_EQ(m_engine.GetHand(0).size(), 3u);
  EXPECT_EQ(m_engine.GetHand(0), deal.m_aPlayer);
}

TEST_F(GoFishEngineTest, ADeckShorterThanTheDealEndsTheGameOnlyWhenAPairWasMade) {
  // Three words: the deal takes all six cards, so both sides hold as many and pair as often.
  const unsigned paired = FindSeed(3, [](const std::vector<int>& deck) { return DealOf(deck).m_iPlayerPairs == 1; });
  ASSERT_NE(paired, 0u);
  EXPECT_EQ(Start(3, paired), (std::vector<int>{22, 1, 2, 17}));
  EXPECT_EQ(m_engine.GetScore(0), 1);
  EXPECT_EQ(m_engine.GetScore(1), 1);
  EXPECT_EQ(m_table.m_strMessage, L"GoFish_You_Win");  // the tie
  EXPECT_EQ(m_table.m_aSegments, (std::vector<int>{1700, 1757}));  // and no hair segment

  // Without a pair the deal ends with an exhausted deck and the game waits for the player.
  m_table = StandInTable();
  const unsigned unpaired = FindSeed(3, [](const std::vector<int>& deck) {
    const Deal deal = DealOf(deck);
    return deal.m_iPlayerPairs == 0 && deal.m_iRustyPairs == 0;
  });
  ASSERT_NE(unpaired, 0u);
  EXPECT_EQ(Start(3, unpaired), (std::vector<int>{22, 1, 3}));
  EXPECT_EQ(m_engine.GetDeckPosition(), 6);
  // The first pair then ends the game at once though both hands hold cards.
  const std::vector<int> states = Ask(m_engine.GetHand(0)[0]);
  EXPECT_EQ(states.back(), 17);
  EXPECT_TRUE(Holds(states, 2));
  EXPECT_EQ(m_engine.GetHand(0).size(), 2u);
  EXPECT_EQ(m_engine.GetHand(1).size(), 2u);

  // No game words: nothing dealt, the game waits in state 3.
  m_table = StandInTable();
  EXPECT_EQ(Start(0, 5), (std::vector<int>{22, 1, 3}));
  EXPECT_TRUE(m_engine.GetHand(0).empty());
}

TEST_F(GoFishEngineTest, TheTurnsRunThroughTheirStates) {
  struct Row {
    const char* m_pszName;
    // The deal and the next card of the deck that the row needs.
    bool (*m_pDeck)(const std::vector<int>& deck, int& card);
    std::vector<int> m_aStates;  // from the ask on
    std::vector<std::pair<int, int>> m_aSegments;  // (first id, count) in order, after the ask
  };
  static const Row kRows[] = {
      {"Rusty has the card",
       [](const std::vector<int>& deck, int& card) {
         const Deal deal = DealOf(deck);
         for (int c : deal.m_aPlayer)
           if (Holds(deal.m_aRusty, c)) {
             card = c;
             return deal.m_iPlayerPairs == 0 && deal.m_iRustyPairs == 0;
           }
         return false;
       },
       {4, 5, 10, 18, 3},
       {{1704, 1}, {1763, 3}}},
      {"go fish, no match drawn",
       [](const std::vector<int>& deck, int& card) {
         const Deal deal = DealOf(deck);
         for (int c : deal.m_aPlayer)
           if (!Holds(deal.m_aRusty, c) && !Holds(deal.m_aPlayer, deck[deal.m_iDrawn])) {
             card = c;
             return deal.m_iPlayerPairs == 0 && deal.m_iRustyPairs == 0;
           }
         return false;
       },
       {4, 5, 8, 11, 6, 7},
       {{1766, 3}, {1701, 1}, {1710, 3}}},
      {"go fish, a match drawn",
       [](const std::vector<int>& deck, int& card) {
         const Deal deal = DealOf(deck);
         for (int c : deal.m_aPlayer)
           if (!Holds(deal.m_aRusty, c) && c != deck[deal.m_iDrawn] && Holds(deal.m_aPlayer, deck[deal.m_iDrawn])) {
             card = c;
             return deal.m_iPlayerPairs == 0 && deal.m_iRustyPairs == 0;
           }
         return false;
       },
       {4, 5, 8, 11, 16, 10, 18, 3},
       {{1766, 3}, {1701, 1}, {1763, 3}}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.m_pszName);
    int card = -1;
    const unsigned seed = FindSeed(8, [&](const std::vector<int>& deck) { return row.m_pDeck(deck, card); });
    ASSERT_NE(seed, 0u);
    row.m_pDeck(ShuffledDeck(seed, 8), card);
    m_table = StandInTable();
    Start(8, seed);
    const std::size_t before = m_table.m_aSegments.size();
    const std::size_t soundsBefore = m_table.m_aSounds.size();
    EXPECT_EQ(Ask(card), row.m_aStates);
    const std::vector<int> segments = Segments(before);
    ASSERT_EQ(segments.size(), row.m_aSegments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
      EXPECT_TRUE(InRange(segments[i], row.m_aSegments[i].first, row.m_aSegments[i].second)) << segments[i];
    ASSERT_GT(m_table.m_aSounds.size(), soundsBefore);
    EXPECT_EQ(m_table.m_aSounds[soundsBefore], L"SND_" + std::to_wstring(card));  // the word's own sound
    if (row.m_aStates.back() == 7) {
      // Rusty asks by the sound of the picked card and shows its answer once it has played.
      const int asked = m_engine.GetHand(1)[static_cast<std::size_t>(m_engine.GetRustyPick())];
      EXPECT_EQ(m_table.m_aSounds.back(), L"SND_" + std::to_wstring(asked));
      EXPECT_EQ(m_table.m_strMessage, L"GoFish_Do_You_Have\r\nthe w" + std::to_wstring(asked));
    }
    if (row.m_aStates.back() == 3 && Holds(row.m_aStates, 16)) {
      EXPECT_EQ(m_table.m_aSounds.back(), L"SND_EX_PRAISE3");
    }
  }
}

// Plays the player's turn into Rusty's ask: a card Rusty lacks, and no match drawn.
class RustyTurnTest : public GoFishEngineTest {
 protected:
  template <class Extra>
  bool ToRustysAsk(Extra extra) {
    int card = -1;
    const unsigned seed = FindSeed(8, [&](const std::vector<int>& deck) {
      const Deal deal = DealOf(deck);
      if (deal.m_iPlayerPairs || deal.m_iRustyPairs || Holds(deal.m_aPlayer, deck[deal.m_iDrawn])) return false;
      for (int c : deal.m_aPlayer)
        if (!Holds(deal.m_aRusty, c)) {
          card = c;
          std::vector<int> player = deal.m_aPlayer;
          player.push_back(deck[deal.m_iDrawn]);
          return extra(deck, player, deal.m_aRusty);
        }
      return false;
    });
    if (seed == 0) return false;
    Start(8, seed);
    Ask(card);
    return m_engine.GetState() == 7;
  }
  int Asked() const { return m_engine.GetHand(1)[static_cast<std::size_t>(m_engine.GetRustyPick())]; }
  // The slot of a player's card on the page shown (turning to its page).
  int SlotOf(int card) {
    const std::vector<int> hand = m_engine.GetHand(0);
    const int index = static_cast<int>(std::find(hand.begin(), hand.end(), card) - hand.begin());
    while (m_engine.GetCurrentPosition() != index / 5 * 5) m_engine.OnCommand(CGoFishEngine::kRightArrow);
    return index % 5;
  }
};

TEST_F(RustyTurnTest, TheCardAskedForIsGivenWillinglyOrNot) {
  // Rusty's picks are drawn at run time: try the seeds until he asks for a card the player holds.
  bool asked = false;
  for (int attempt = 0; attempt < 40 && !asked; ++attempt) {
    m_table = StandInTable();
    int skip = attempt;
    ASSERT_TRUE(ToRustysAsk([&](const std::vector<int>&, const std::vector<int>&, const std::vector<int>&) {
      return skip-- == 0;
    }));
    asked = Holds(m_engine.GetHand(0), Asked());
  }
  ASSERT_TRUE(asked);
  const int card = Asked();
  const std::vector<int> rustyBefore = m_engine.GetHand(1);
  const std::size_t before = m_table.m_aSegments.size();
  m_engine.OnCommand(CGoFishEngine::kCardCommand + SlotOf(card));
  const std::vector<int> states = m_table.Run(m_engine);
  EXPECT_EQ(states.front(), 12);
  EXPECT_TRUE(Holds(states, 19));
  EXPECT_EQ(states.back(), 7);  // Rusty asks again (20 -> 6 -> 7)
  EXPECT_TRUE(InRange(Segments(before)[0], 1745, 3));
  EXPECT_EQ(Segments(before)[1], 1703);
  EXPECT_EQ(m_engine.GetScore(1), 1);
  EXPECT_FALSE(Holds(m_engine.GetHand(0), card));
  EXPECT_EQ(m_engine.GetHand(1).size(), rustyBefore.size() - 1);
  EXPECT_EQ(m_table.m_aFlashes.size(), 1u);
}

TEST_F(RustyTurnTest, AWrongCardClickedWhileHoldingTheAskedOneStillGivesIt) {
  bool asked = false;
  for (int attempt = 0; attempt < 40 && !asked; ++attempt) {
    m_table = StandInTable();
    int skip = attempt;
    ASSERT_TRUE(ToRustysAsk([&](const std::vector<int>&, const std::vector<int>&, const std::vector<int>&) {
      return skip-- == 0;
    }));
    asked = Holds(m_engine.GetHand(0), Asked()) && m_engine.GetHand(0).size() > 1;
  }
  ASSERT_TRUE(asked);
  const int card = Asked();
  const std::vector<int> hand = m_engine.GetHand(0);
  const int other = hand[0] == card ? hand[1] : hand[0];
  const std::size_t before = m_table.m_aSegments.size();
  m_engine.OnCommand(CGoFishEngine::kCardCommand + SlotOf(other));
  EXPECT_EQ(m_table.m_strMessage, L"GoFish_The_Match_Is\r\nle m" + std::to_wstring(card));
  EXPECT_EQ(m_table.m_aFlashes.size(), 2u);  // flashed twice
  const std::vector<int> states = m_table.Run(m_engine);
  EXPECT_EQ(states.front(), 12);
  EXPECT_TRUE(InRange(Segments(before)[0], 1748, 3));
  EXPECT_EQ(m_engine.GetScore(1), 1);
  EXPECT_FALSE(Holds(m_engine.GetHand(0), card));
  EXPECT_TRUE(Holds(m_engine.GetHand(0), other));
}

TEST_F(RustyTurnTest, RustyGoesFishingWhenThePlayerHasNone) {
  bool asked = false;
  for (int attempt = 0; attempt < 40 && !asked; ++attempt) {
    m_table = StandInTable();
    int skip = attempt;
    ASSERT_TRUE(ToRustysAsk([&](const std::vector<int>&, const std::vector<int>&, const std::vector<int>&) {
      return skip-- == 0;
    }));
    asked = !Holds(m_engine.GetHand(0), Asked()) && !Holds(m_engine.GetHand(1), m_engine.GetDeck()[static_cast<std::size_t>(m_engine.GetDeckPosition())]);
  }
  ASSERT_TRUE(asked);
  const std::size_t before = m_table.m_aSegments.size();
  const int rustyCount = static_cast<int>(m_engine.GetHand(1).size());
  m_engine.OnCommand(CGoFishEngine::kGoFishSpot);
  const std::vector<int> states = m_table.Run(m_engine);
  EXPECT_EQ(states, (std::vector<int>{13, 3}));
  const std::vector<int> segments = Segments(before);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_TRUE(InRange(segments[0], 1781, 2));
  EXPECT_EQ(segments[1], 1702);
  EXPECT_EQ(static_cast<int>(m_engine.GetHand(1).size()), rustyCount + 1);
}

TEST_F(GoFishEngineTest, RustysPickNeverRepeatsAndIsZeroWithOneCard) {
  m_table.m_bSegmentsFail = true;
  m_engine.SetActive(true);
  m_engine.InitData(Words(6));
  m_engine.SetDeck({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6});
  for (int i = 0; i < 3; ++i) m_engine.AddToHand(CGoFishEngine::kRusty);
  int previous = -1;
  for (int i = 0; i < 200; ++i) {
    m_engine.PickACard();
    ASSERT_NE(m_engine.GetRustyPick(), previous);
    ASSERT_LT(m_engine.GetRustyPick(), 3);
    previous = m_engine.GetRustyPick();
  }
  m_engine.InitControls();
  m_engine.InitData(Words(6));
  m_engine.AddToHand(CGoFishEngine::kRusty);
  for (int i = 0; i < 5; ++i) {
    m_engine.PickACard();
    EXPECT_EQ(m_engine.GetRustyPick(), 0);
  }
}

TEST_F(GoFishEngineTest, TauntsNeedALeadOfFourOnTheLeadersOwnScore) {
  m_table.m_bSegmentsFail = true;  // every segment ends at once
  m_engine.SetActive(true);
  m_engine.InitData(Words(24));
  std::vector<int> deck;
  for (int i = 1; i <= 24; ++i) deck.push_back(i);
  for (int i = 1; i <= 24; ++i) deck.push_back(i);
  m_engine.SetDeck(deck);
  for (int i = 0; i < 5; ++i) {
    m_engine.AddToHand(CGoFishEngine::kPlayer);
    m_engine.AddToHand(CGoFishEngine::kRusty);
  }
  auto score = [&](int who) {
    m_table.m_aSegments.clear();
    m_engine.UpdateScores(who);
    return m_table.m_aSegments;
  };
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(score(CGoFishEngine::kRusty).empty()) << "lead " << i + 1;
  const std::vector<int> taunt = score(CGoFishEngine::kRusty);  // 4 - 0
  ASSERT_EQ(taunt.size(), 1u);
  EXPECT_TRUE(InRange(taunt[0], 1758, 4));
  score(CGoFishEngine::kRusty);                             // 5 - 0
  EXPECT_TRUE(score(CGoFishEngine::kPlayer).empty());        // 5 - 1: a lead of 4 on the player's score
  EXPECT_EQ(m_engine.GetState(), 18);
  // The player's side: 5 - 10 after the player scores.
  for (int i = 0; i < 7; ++i) score(CGoFishEngine::kPlayer);  // 5 - 8: lead 3
  EXPECT_TRUE(score(CGoFishEngine::kRusty).empty());           // 6 - 8
  score(CGoFishEngine::kPlayer);                               // 6 - 9
  const std::vector<int> loose = score(CGoFishEngine::kPlayer);  // 6 - 10
  ASSERT_EQ(loose.size(), 1u);
  EXPECT_TRUE(InRange(loose[0], 1751, 6));
}

TEST_F(GoFishEngineTest, TheEndOnAnEmptyHandAndTheTie) {
  // The player's deal leaves one card, which Rusty holds: asking for it empties the hand.
  const unsigned seed = FindSeed(8, [](const std::vector<int>& deck) {
    const Deal deal = DealOf(deck);
    return deal.m_iPlayerPairs == 2 && deal.m_iRustyPairs == 0 && Holds(deal.m_aRusty, deal.m_aPlayer[0]);
  });
  ASSERT_NE(seed, 0u);
  Start(8, seed);
  const std::size_t before = m_table.m_aSegments.size();
  const std::vector<int> states = Ask(m_engine.GetHand(0)[0]);
  EXPECT_EQ(states.back(), 17);
  EXPECT_LT(m_engine.GetDeckPosition(), m_engine.GetDeckSize());
  EXPECT_EQ(m_table.m_strMessage, L"GoFish_You_Win");
  EXPECT_EQ(m_engine.GetScore(0), 3);
  const std::vector<int> segments = Segments(before);
  ASSERT_GE(segments.size(), 2u);
  EXPECT_EQ(segments[segments.size() - 2], 1757);
  EXPECT_TRUE(InRange(segments.back(), 1705, 5));

  // State 17 freezes: no state entered, no step, no command.
  m_table.m_aSegments.clear();
  m_engine.ShowState(3);
  m_engine.OnAdvance();
  m_engine.OnCommand(CGoFishEngine::kRustySpot);
  m_engine.OnCommand(CGoFishEngine::kGoFishSpot);
  m_engine.OnCommand(CGoFishEngine::kCardCommand);
  m_table.Run(m_engine);
  EXPECT_EQ(m_engine.GetState(), 17);

  // Rusty ahead when the deck runs out: "you lost", segment 1762, then the final state.
  m_table = StandInTable();
  m_table.m_bSegmentsFail = true;
  m_engine.InitControls();
  m_engine.InitData(Words(3));
  m_engine.SetDeck({1, 2, 3, 1, 2, 3});
  for (int i = 0; i < 3; ++i) {
    m_engine.AddToHand(CGoFishEngine::kPlayer);
    m_engine.AddToHand(CGoFishEngine::kRusty);
  }
  m_engine.UpdateScores(CGoFishEngine::kRusty);
  m_table.Run(m_engine);
  EXPECT_EQ(m_table.m_strMessage, L"GoFish_You_Lost");
  EXPECT_EQ(m_table.m_aSegments, std::vector<int>{1762});
  EXPECT_EQ(m_engine.GetState(), 17);
}

}  // namespace
}  // namespace gofish_test
