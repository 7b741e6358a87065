/*
 * Runs a two-sided pair-collecting card game as a chain of steps. ShowState opens a state and
 * usually starts a movie segment or sound; when that ends, OnAdvance picks the next step from
 * m_iState. m_iBusy is held while a segment or notifying sound runs, and OnCommand drops input
 * meanwhile. m_iResult carries data between steps: an index into a hand after a drawn pair,
 * otherwise a flag for how the last question went. InitData has to fill the word list and deck
 * before GenerateDeck shuffles and deals.
 */
#include "screens/home/gofish/GoFishEngine.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "framework/base/Trace.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "screens/home/gofish/GoFishSegments.h"

using namespace gofish;

// Static, so the alternation in OnIdle carries on across engine objects; InitControls leaves it
// alone.
int CGoFishEngine::s_iIdleCount = 0;

namespace {

constexpr int kShufflePasses = 25;
// Five rounds of one card to each side, so the deal takes up to ten cards from the deck.
constexpr int kDealRounds = 5;
// Score difference from which CheckScore plays a taunt: 6 to 2 is enough, 5 to 2 is not.
constexpr int kTauntLead = 4;

}  // namespace

// Keeps only a reference to the table, so the table must outlive the engine. The default seed
// counts whole seconds: two shuffles of the same deck order within one second come out alike.
CGoFishEngine::CGoFishEngine(IGoFishTable& table)
    : m_table(table),
      m_SeedSource([] { return static_cast<unsigned>(std::time(nullptr)); }),
      m_Clock([] { return static_cast<unsigned>(plat::GetTickCount()); }) {
  InitControls();
}

// Leaves the deck and hands empty, so InitData must follow before a deal. m_bActive is also left
// as it was.
void CGoFishEngine::InitControls() {
  m_aDeck.clear();
  m_aPlayer.clear();
  m_aRusty.clear();
  m_aWords.clear();
  m_iPairsLeft = 0;
  m_iDeckPos = 0;
  m_iPlayerCount = 0;
  m_iRustyCount = 0;
  m_iPlayerScore = 0;
  m_iRustyScore = 0;
  m_iState = 0;
  m_iSelectedSlot = -1;
  m_iMatchedIndex = -1;
  m_iRustyPick = -1;
  m_iPrevPick = -1;
  m_iCurrentPos = 0;
  m_iLuckyClicks = 0;
  m_iMicState = 0;
  m_iRemoving = 0;
  m_bDealing = false;
  m_bDealScored = false;
  m_bListening = false;
  m_strExpected.clear();
  m_strExpectedSound.clear();
  m_iBusy = 0;
  m_iSoundWait = 0;
  m_dwLastActivity = 0;
}

// Lays the ids out as two runs, so words 7, 8, 9 give 7 8 9 7 8 9. Each hand gets one place per
// word, which suffices because AddToHand never stores an id the hand already holds. Unused places
// are -1.
void CGoFishEngine::InitData(std::vector<GoFishWord> words) {
  m_aWords = std::move(words);
  const int n = static_cast<int>(m_aWords.size());
  m_iPairsLeft = n;
  m_aDeck.assign(2 * static_cast<std::size_t>(n), -1);
  m_aPlayer.assign(static_cast<std::size_t>(n), -1);
  m_aRusty.assign(static_cast<std::size_t>(n), -1);
  m_iPlayerCount = 0;
  m_iRustyCount = 0;
  m_iCurrentPos = 0;
  for (int i = 0; i < n; ++i) {
    m_aDeck[static_cast<std::size_t>(i)] = m_aWords[static_cast<std::size_t>(i)].m_iId;
    m_aDeck[static_cast<std::size_t>(i + n)] = m_aWords[static_cast<std::size_t>(i)].m_iId;
  }
}

// The pointer refers into m_aWords and goes stale when InitData or InitControls replaces that
// list.
const GoFishWord* CGoFishEngine::FindWord(int id) const {
  for (const GoFishWord& word : m_aWords)
    if (word.m_iId == id) return &word;
  return nullptr;
}

// Returns only the filled front part of the hand, without the -1 places behind it.
std::vector<int> CGoFishEngine::GetHand(int who) const {
  const std::vector<int>& hand = who == kPlayer ? m_aPlayer : m_aRusty;
  const int count = who == kPlayer ? m_iPlayerCount : m_iRustyCount;
  return {hand.begin(), hand.begin() + count};
}

// Searches only the first count entries and returns an index into the whole hand, not a slot on
// the visible page; -1 when the id is not held.
int CGoFishEngine::FindInHand(int who, int id, int from) const {
  const std::vector<int>& hand = who == kPlayer ? m_aPlayer : m_aRusty;
  const int count = who == kPlayer ? m_iPlayerCount : m_iRustyCount;
  for (int i = std::max(from, 0); i < count; ++i)
    if (hand[static_cast<std::size_t>(i)] == id) return i;
  return -1;
}

// ---- States -------------------------------------------------------------------------------

void CGoFishEngine::ShowState(int type) {
  // The final state cannot be left through here; only InitControls resets it. Code that assigns
  // m_iState directly outside OnAdvance tests for it first.
  if (m_iState == kFinalState) return;
  switch (type) {
    case 2:
      // A tie takes the other branch and is shown as a win for the player.
      if (m_iRustyScore > m_iPlayerScore) {
        m_table.SetMessage(Text(L"GoFish_You_Lost"));
        PlaySegment(kSegRustyWon, 0);
      } else {
        m_table.SetMessage(Text(L"GoFish_You_Win"));
        PlaySegment(kSegRustyLost, 0);
      }
      break;
    case 3:
      m_table.SetPrompt(Text(m_bSpeechMode ? L"GoFish_Select_Card_Speak" : L"GoFish_Select_Card_Type"));
      m_table.SetMessage(Text(L"GoFish_Your_Turn"));
      break;
    case 4:
      m_table.SetPrompt(Text(L"GoFish_Do_You_Have"));
      if (m_bSpeechMode)
        SRStart();
      else
        m_table.FocusPrompt(true);
      break;
    case 6:
      m_table.SetPrompt(Text(L"GoFish_Select_Card_Draw"));
      PickACard();
      break;
    case 8:
      PlaySegment(kSegGoFish, 3);
      m_table.SetMessage(Text(L"GoFish_Do_Not_Have"));
      break;
    case 10:
      // The flag is 1 when CheckForMatch found the card in Rusty's hand, and -1 when the pair came
      // from the deck. In the second case there is no segment to wait for, so the advance is
      // posted at once.
      if (m_iResult != -1) {
        m_iResult = -1;
        PlaySegment(kSegGiveMatch, 0);
      } else {
        m_table.PostAdvance();
      }
      break;
    case 11:
      PlaySegment(kSegGiveCard, 0);
      break;
    case 12:
      if (m_iResult == 1)
        PlaySegment(kSegAnswerCorrect, 3);
      else if (m_iResult == 0)
        PlaySegment(kSegAnswerWrong, 3);
      break;
    case 13:
      // Here the flag is the argument of VerifyCorrectCard: 1 after the player clicked a card, 0
      // after a click on the Go Fish spot.
      if (m_iResult == 1)
        PlaySegment(kSegYourTurn, 3);
      else if (m_iResult == 0)
        PlaySegment(kSegYourTurnFish, 2);
      break;
    case 15:
      m_table.SetMessage(Text(L"GoFish_Rusty_Drew_Match"));
      PlaySegment(kSegSorry, 0);
      break;
    case 16:
      m_table.SetMessage(Text(L"GoFish_Player_Drew_Match"));
      PlaySound(L"SND_EX_PRAISE3", true);
      break;
    default:
      break;
  }
  // Assigned last, so the calls above still see the old state. OnAdvance chooses by this value, so
  // calling it directly from one of the cases would run the wrong step.
  m_iState = type;
}

// Called when a segment ends or a posted advance arrives. States without a case here, such as 3
// and 4, wait for the player, so a segment ending in them changes nothing.
void CGoFishEngine::OnAdvance() {
  if (!m_bActive) return;
  switch (m_iState) {
    case 1:
      GenerateDeck();
      break;
    case 2:
      EndGame();
      break;
    case 5:
      // State 21 has no case here, so a second advance arriving during the follow-up does nothing.
      m_iState = 21;
      CheckForMatch();
      break;
    case 6:
      m_iState = 21;
      AskForCard();
      break;
    case 7:
      ShowAskedCard();
      break;
    case 8:
      m_iState = 21;
      ShowState(11);
      break;
    case 10:
      UpdateScores(kPlayer);
      break;
    case 11:
      // A result of 1 also covers an exhausted deck, where no card was added; the turn passes to
      // Rusty either way.
      if (AddToHand(kPlayer) == 1) {
        // Turns to the page that holds the last card of the hand, where a drawn card is placed.
        AdjustPosition(m_iPlayerCount - 1);
        m_iResult = 1;
        ShowState(6);
      } else {
        ShowState(16);
      }
      UpdateDeckCounter();
      break;
    case 12:
      UpdateScores(kRusty);
      break;
    case 13:
      if (AddToHand(kRusty) == 1) {
        HandleCard(-1);
        m_iResult = 1;
        ShowState(3);
        // Played after state 3 is set, so its end finds no step to run and the turn stays with the
        // player.
        PlaySegment(kSegTakeCard, 0);
      } else {
        ShowState(15);
      }
      UpdateDeckCounter();
      break;
    case 15:
      // m_iResult still holds the index AddToHand stored in state 13. Nothing may overwrite it
      // between the draw and this step, or the wrong card would leave the hand.
      RemoveCard(kRusty, m_iResult, 0);
      m_iResult = -1;
      UpdateScores(kRusty);
      break;
    case 16:
      RemoveCard(kPlayer, m_iResult, 0);
      // With -1, ShowState(10) skips the segment for a card handed over and goes straight on to
      // scoring.
      m_iResult = -1;
      ShowState(10);
      break;
    case 18:
      ShowState(3);
      PlaySegment(kSegGoAgain, 3);
      break;
    case 19:
      ShowState(20);
      PlaySegment(kSegTakeMatch, 0);
      break;
    case 20:
      ShowState(6);
      break;
    case 22:
      ShowState(1);
      m_table.PumpMessages();
      m_table.SetupMovie();
      PlaySegment(kSegInstructions, 0);
      break;
    default:
      break;
  }
}

// ---- Deck, hands and scores ---------------------------------------------------------------

void CGoFishEngine::GenerateDeck() {
  m_table.LockUpdates(true);
  plat::srand(m_SeedSource());
  const int size = GetDeckSize();
  for (int pass = 0; pass < kShufflePasses && size > 0; ++pass) {
    for (int i = 0; i < size; ++i) {
      const int j = plat::rand() % size;
      if (j != i) std::swap(m_aDeck[static_cast<std::size_t>(i)], m_aDeck[static_cast<std::size_t>(j)]);
    }
  }
  m_iDeckPos = 0;
  m_iSelectedSlot = -1;
  // A pair drawn in the deal scores at once; whether the game is over is asked once the deal
  // is complete, so that neither a hand emptied for a moment nor the end shown during the deal
  // is overwritten by the first turn.
  m_bDealing = true;
  m_bDealScored = false;
  for (int round = 0; round < kDealRounds; ++round) {
    for (int who : {kPlayer, kRusty}) {
      if (AddToHand(who) == 0) {
        RemoveCard(who, m_iResult, 0);
        ScorePair(who);
      }
    }
  }
  m_bDealing = false;
  UpdateDeckCounter();
  // The end is tested only if the deal scored. With five words the deal uses all ten cards: a pair
  // among them ends the game here, while a deal without one still opens the first turn.
  if (m_bDealScored && GameOverNow())
    ShowState(2);
  else
    ShowState(3);
  m_iCurrentPos = 0;
  DisplayHand();
  m_table.LockUpdates(false);
  if (m_bSpeechMode)
    m_table.ShowCharBar(false);
  else
    m_table.ShowCharBar(true);
  m_table.StartIdleTimer();
}

// Returns 0 when the drawn card matches one in the hand: m_iResult is then the index of the held
// card, the drawn one is not stored, and the caller must remove the held one. Returns 1 when the
// card was added or the deck is used up.
int CGoFishEngine::AddToHand(int who) {
  if (m_iDeckPos >= GetDeckSize()) return 1;
  const int id = m_aDeck[static_cast<std::size_t>(m_iDeckPos)];
  ++m_iDeckPos;
  const int at = FindInHand(who, id);
  if (at >= 0) {
    m_iResult = at;
    return 0;
  }
  int& count = Count(who);
  if (count < static_cast<int>(Hand(who).size())) Hand(who)[static_cast<std::size_t>(count++)] = id;
  return 1;
}

// Expects both cards to be out of play already, because CheckScore looks at the hand counts.
// Scoring for Rusty leads to state 19, for the player to state 18.
void CGoFishEngine::ScorePair(int who) {
  --m_iPairsLeft;
  UpdateDeckCounter();
  int& score = who == kPlayer ? m_iPlayerScore : m_iRustyScore;
  ++score;
  m_table.SetScore(who, score);
  if (m_bDealing) m_bDealScored = true;
  CheckScore(who == kRusty ? 19 : 18);
}

void CGoFishEngine::UpdateScores(int who) { ScorePair(who); }

// An exhausted deck ends the game even if pairs are still split between the hands; so does an
// empty hand on either side.
bool CGoFishEngine::GameOverNow() const {
  return m_iDeckPos >= GetDeckSize() || m_iPairsLeft <= 0 || m_iPlayerCount == 0 || m_iRustyCount == 0;
}

// Moves to the scored state first, so that the end of a taunt, or the posted advance without one,
// continues from 18 or 19. Only the side that has just scored can trigger the taunt about its
// lead.
void CGoFishEngine::CheckScore(int type) {
  ShowState(type);
  if (m_bDealing) return;
  if (GameOverNow()) {
    ShowState(2);
    return;
  }
  if (m_iRustyScore - m_iPlayerScore >= kTauntLead && type == 19) {
    PlaySegment(kSegRustyWins, 4);
    return;
  }
  if (m_iPlayerScore - m_iRustyScore >= kTauntLead && type == 18) {
    PlaySegment(kSegRustyLoses, 6);
    return;
  }
  m_table.PostAdvance();
}

// Sets the final state before the closing segment, so the end of that segment leads to no further
// step. A tie gets no segment, although state 2 showed it as a win.
void CGoFishEngine::EndGame() {
  ShowState(kFinalState);
  if (m_iPlayerScore > m_iRustyScore) PlaySegment(kSegHair, 5);
}

// ---- Rusty's turn -------------------------------------------------------------------------

void CGoFishEngine::PickACard() {
  if (m_iRustyCount < 2) {
    m_iRustyPick = 0;
  } else {
    // Ends because at least two indexes exist and only one is barred. The bar is on the position,
    // not the card: after a removal the same index may stand for another word.
    do {
      m_iRustyPick = plat::rand() % m_iRustyCount;
    } while (m_iRustyPick == m_iPrevPick);
  }
  m_iPrevPick = m_iRustyPick;
  PlaySegment(kSegAsk, 3);
}

void CGoFishEngine::AskForCard() {
  // Set before the sound starts, since its end must find state 7 to reach ShowAskedCard, which
  // adds the written word to the message.
  if (m_iState != kFinalState) m_iState = 7;
  const GoFishWord* word =
      m_iRustyPick >= 0 && m_iRustyPick < m_iRustyCount ? FindWord(m_aRusty[static_cast<std::size_t>(m_iRustyPick)])
                                                         : nullptr;
  PlaySound(word ? word->m_strSound : std::wstring(), true);
  m_table.SetMessage(Text(L"GoFish_Do_You_Have"));
}

void CGoFishEngine::ShowAskedCard() {
  const GoFishWord* word =
      m_iRustyPick >= 0 && m_iRustyPick < m_iRustyCount ? FindWord(m_aRusty[static_cast<std::size_t>(m_iRustyPick)])
                                                         : nullptr;
  m_table.SetMessage(Text(L"GoFish_Do_You_Have") + L"\r\n" + (word ? word->m_strAnswer : std::wstring()));
}

// Takes 1 for a clicked card and 0 for the Go Fish spot. There are three outcomes: the right card
// was clicked, the player holds the card but did not give it, or the player does not hold it and
// Rusty draws.
void CGoFishEngine::VerifyCorrectCard(int selected) {
  m_iResult = selected;
  if (m_iRustyPick < 0 || m_iRustyPick >= m_iRustyCount) return;
  const int asked = m_aRusty[static_cast<std::size_t>(m_iRustyPick)];
  // Slots count within the visible page: page start 5 and slot 2 mean card 7 of the hand, counted
  // from 0.
  const int clicked = m_iCurrentPos + m_iSelectedSlot;
  if (selected == 1 && m_iSelectedSlot != -1 && clicked < m_iPlayerCount &&
      m_aPlayer[static_cast<std::size_t>(clicked)] == asked) {
    RemoveFromRusty(1, clicked);
    return;
  }
  // The player has the card after all, so it is taken anyway and the answer counts as wrong.
  const int held = FindInHand(kPlayer, asked);
  if (held >= 0) {
    RemoveFromRusty(0, held);
    return;
  }
  ShowState(13);
}

// The index refers to the player's hand; Rusty's card is the one at m_iRustyPick. Both cards go,
// and Rusty scores in either case once state 12 advances.
void CGoFishEngine::RemoveFromRusty(int correct, int index) {
  m_iResult = correct;
  if (m_iState != kFinalState) {
    if (correct == 1)
      PlaySegment(kSegAnswerCorrect, 3);
    else
      PlaySegment(kSegAnswerWrong, 3);
    m_iState = 12;
  }
  if (correct == 0) {
    // The message names the overlooked card, so its page is brought into view first. It then
    // flashes twice, against once for a right answer.
    if (index < m_iCurrentPos || index >= m_iCurrentPos + kSlots) AdjustPosition(index);
    const GoFishWord* word = FindWord(m_aPlayer[static_cast<std::size_t>(index)]);
    m_table.SetMessage(Text(L"GoFish_The_Match_Is") + L"\r\n" + (word ? word->m_strCaption : std::wstring()));
  }
  HandleCard(-1);
  RemoveCard(kRusty, m_iRustyPick, 0);
  RemoveCard(kPlayer, index, correct == 0 ? 2 : 1);
}

// ---- The player's turn --------------------------------------------------------------------

void CGoFishEngine::CheckForMatch() {
  const int id = m_iMatchedIndex >= 0 && m_iMatchedIndex < m_iPlayerCount
                     ? m_aPlayer[static_cast<std::size_t>(m_iMatchedIndex)]
                     : -1;
  const int at = id >= 0 ? FindInHand(kRusty, id) : -1;
  if (at >= 0) {
    RemoveCard(kRusty, at, 0);
    // The index is passed by value: redrawing the page inside RemoveCard clears m_iMatchedIndex.
    RemoveCard(kPlayer, m_iMatchedIndex, 1);
    m_iResult = 1;
    ShowState(10);
  } else {
    ShowState(8);
  }
  if (m_iSelectedSlot != -1) m_table.HighlightSlot(m_iSelectedSlot, false);
  m_iSelectedSlot = -1;
  SRStop();
  GetCurrentMatch();
}

// Passing -1 only drops the selection. Otherwise the meaning depends on the state: in 3 the click
// begins a question, in 4 it changes the card asked for, and in 7 it answers Rusty.
void CGoFishEngine::HandleCard(int slot) {
  if (m_iSelectedSlot != -1) m_table.HighlightSlot(m_iSelectedSlot, false);
  m_iSelectedSlot = slot;
  SRStop();
  GetCurrentMatch();
  if (slot == -1) return;
  m_table.HighlightSlot(slot, true);
  if (m_iState == 3)
    ShowState(4);
  else if (m_iState == 4 && m_bSpeechMode)
    SRStart();
  else if (m_iState == 7)
    VerifyCorrectCard(1);
}

// Derives the matched index and the expected answer from page and slot. A slot past the end of the
// hand leaves them cleared, and ProcessAnswer then ignores any answer.
void CGoFishEngine::GetCurrentMatch() {
  m_iMatchedIndex = -1;
  m_strExpected.clear();
  m_strExpectedSound.clear();
  if (m_iSelectedSlot == -1) return;
  const int index = m_iCurrentPos + m_iSelectedSlot;
  if (index >= m_iPlayerCount) return;
  const GoFishWord* word = FindWord(m_aPlayer[static_cast<std::size_t>(index)]);
  if (!word) return;
  m_iMatchedIndex = index;
  m_strExpected = word->m_strAnswer;
  m_strExpectedSound = word->m_strSound;
}

// Flashes a player's card, closes the gap and redraws. An index outside the hand is ignored.
// Flashes have no effect for Rusty, whose hand is not displayed here.
void CGoFishEngine::RemoveCard(int who, int index, int flashes) {
  if (index < 0 || index >= Count(who)) return;
  // Makes IsBusy true, so clicks delivered by PumpMessages cannot act on a hand that is about to
  // change.
  ++m_iRemoving;
  if (who == kPlayer)
    for (int i = 0; i < flashes; ++i) {
      if (index < m_iCurrentPos || index >= m_iCurrentPos + kSlots) {
        AdjustPosition(index);
        m_table.PumpMessages();
      }
      if (m_bActive) m_table.FlashSlot(index - m_iCurrentPos);
    }
  std::vector<int>& hand = Hand(who);
  int& count = Count(who);
  // Hands stay packed from index 0: removing index 1 from 4 6 8 leaves 4 8 and a -1.
  for (int i = index; i + 1 < count; ++i) hand[static_cast<std::size_t>(i)] = hand[static_cast<std::size_t>(i + 1)];
  --count;
  hand[static_cast<std::size_t>(count)] = -1;
  if (who == kPlayer) {
    if (m_iCurrentPos < count) {
      m_table.LockUpdates(true);
      ClearCardSlots();
      DisplayHand();
      m_table.LockUpdates(false);
    } else {
      // The page lost its last card. Six cards with the page at 5 become five, and index 4 brings
      // back page 0; an empty hand passes -1, which also gives 0.
      AdjustPosition(count - 1);
    }
  }
  --m_iRemoving;
}

// ---- The hand on the table ----------------------------------------------------------------

void CGoFishEngine::DisplayHand() {
  // Only fills slots and never empties one, so a page with fewer cards needs ClearCardSlots before
  // it.
  m_table.ShowArrows(m_iPlayerCount > kSlots);
  for (int k = 0; k < kSlots && m_iCurrentPos + k < m_iPlayerCount; ++k)
    if (const GoFishWord* word = FindWord(m_aPlayer[static_cast<std::size_t>(m_iCurrentPos + k)]))
      m_table.LoadSlot(k, *word);
}

void CGoFishEngine::PageHand(int command) {
  // Turning the page drops the selection, so a question in progress goes back to choosing a card.
  if (m_iState == 4) {
    SRStop();
    ShowState(3);
  }
  if (command == kRightArrow) {
    m_iCurrentPos += kSlots;
    if (m_iCurrentPos >= m_iPlayerCount) m_iCurrentPos = 0;
  } else if (m_iCurrentPos < kSlots) {
    // Wraps from the first page to the last: 12 cards give 11 / 5 * 5 = 10, and exactly 10 cards
    // give 5 rather than an empty page.
    m_iCurrentPos = m_iPlayerCount > 0 ? (m_iPlayerCount - 1) / kSlots * kSlots : 0;
  } else {
    m_iCurrentPos -= kSlots;
  }
  m_table.LockUpdates(true);
  ClearCardSlots();
  DisplayHand();
  m_table.LockUpdates(false);
}

void CGoFishEngine::AdjustPosition(int index) {
  // Rounds down to the start of the page, so index 7 gives 5.
  m_iCurrentPos = index > 0 ? index / kSlots * kSlots : 0;
  m_table.LockUpdates(true);
  ClearCardSlots();
  DisplayHand();
  m_table.LockUpdates(false);
}

void CGoFishEngine::ClearCardSlots() {
  // The selected slot belongs to the page being replaced; kept, it would point at a different
  // card.
  HandleCard(-1);
  m_table.ClearSlots();
}

void CGoFishEngine::UpdateDeckCounter() { m_table.SetDeckCounter(m_iPairsLeft, GetDeckSize() - m_iDeckPos); }

// ---- Movie and sounds ---------------------------------------------------------------------

void CGoFishEngine::PlaySegment(int firstId, int count) {
  if (m_iBusy.load() != 0) return;
  m_iBusy = 1;
  Touch();
  SRStop();
  const int id = count != 0 ? firstId + plat::rand() % count : firstId;
  m_iCurrentSegment = id;
  if (!m_table.StartSegment(id)) {
    Trace(L"CCanvasGoFish: segment %d cannot play; taken as finished\n", id);
    m_iCurrentSegment = -1;
    m_iBusy = 0;
    // No end will be reported for a segment that did not start, so the advance is posted here to
    // keep the game moving.
    m_table.PostAdvance();
  }
}

void CGoFishEngine::MovieSegmentDone() {
  m_iCurrentSegment = -1;
  // Cleared before OnAdvance, because the next step often starts a segment and PlaySegment refuses
  // while busy.
  m_iBusy = 0;
  m_table.StopMovie();
  OnAdvance();
}

void CGoFishEngine::FinishAtOnce() {
  // The exchange lets just one caller take the wait. A sound reported as done from the timer's
  // thread and a failed start seen in PlaySound therefore cannot post two advances for one sound.
  if (m_iSoundWait.exchange(0) != 0) {
    m_iBusy = 0;
    m_table.PostAdvance();
  }
}

void CGoFishEngine::PlaySound(const std::wstring& name, bool notify) {
  if (m_iBusy.load() != 0) return;
  if (!m_bSoundOn) {
    // With sound off the step must still follow, so the wait is set and finished immediately.
    if (notify) {
      m_iSoundWait = 1;
      FinishAtOnce();
    }
    return;
  }
  SRStop();
  Touch();
  m_table.StopAll(1);
  if (notify) {
    // Busy before the sound starts: a stop reported at once is not lost.
    m_iSoundWait = 1;
    m_iBusy = 1;
  }
  const IGoFishTable::SoundStart start = m_table.StartSound(name, notify);
  if (start == IGoFishTable::SoundStart::kNotCreated) TraceError(L"Could Not Create Sound\n");
  if (notify && start != IGoFishTable::SoundStart::kPlaying) FinishAtOnce();
  Touch();
}

void CGoFishEngine::SoundDone() { FinishAtOnce(); }

void CGoFishEngine::ToggleSound() {
  // Played before the switch flips, so it is heard when turning sound off but not when turning it
  // on.
  PlaySound(L"SND_GOFISH_GUNBELL", false);
  m_bSoundOn = !m_bSoundOn;
  m_table.MuteMovie(!m_bSoundOn);
}

// ---- Input --------------------------------------------------------------------------------

void CGoFishEngine::OnCommand(int id) {
  if (!m_bActive || IsBusy()) return;
  if (id >= kCardCommand && id < kCardCommand + kSlots) {
    HandleCard(id - kCardCommand);
  } else if (id == kRightArrow || id == kLeftArrow) {
    PageHand(id);
  } else if (id == kGoFishSpot) {
    if (m_iState == 7) VerifyCorrectCard(0);
  } else if (id == kSoundSwitch) {
    ToggleSound();
  } else if (id == kVoiceSwitch) {
    ToggleSpeechMode();
  } else if (id == kRustySpot) {
    if (m_iState == 3 || m_iState == 4) {
      // Four clicks in the player's turn play the segment; clicks in other states are not counted,
      // and the count is not reset between turns.
      if (++m_iLuckyClicks == 4) {
        m_iLuckyClicks = 0;
        PlaySegment(kSegFeelLucky, 0);
      }
    }
  } else if (id == kMicrophone) {
    if (m_bSpeechMode) {
      // 1 and 2 are the pair shown after an answer was not understood, so a click listens again;
      // in any other state it stops listening.
      if (m_iMicState == 1 || m_iMicState == 2)
        SRStart();
      else
        SRStop();
    }
  }
}

bool CGoFishEngine::OnPress() {
  Touch();
  if (!IsBusy()) return false;
  if (m_iState == 1 && m_iBusy.load() != 0) {
    // Busy must be released or PlaySegment would refuse the replacement. State 1 stays, so the end
    // of the new segment goes on to the deal.
    m_iBusy = 0;
    m_table.StopMovie();
    PlaySegment(kSegSitStill, 0);
  }
  return true;
}

void CGoFishEngine::OnIdleTick() {
  if (!m_bActive) return;
  const unsigned now = m_Clock();
  if (IsBusy() || m_bListening) {
    // Activity is renewed while something runs, so the nine seconds count from its end.
    m_dwLastActivity = now;
    return;
  }
  // The unsigned subtraction stays right when the millisecond counter wraps past zero.
  if (m_bSoundOn && now - m_dwLastActivity > kIdleTickMs) m_table.PostIdle();
}

void CGoFishEngine::OnIdle() {
  if (!m_bActive) return;
  // Acts on the first, third and later odd notices, so every second one passes without a move.
  if (++s_iIdleCount % 2 == 1) {
    m_table.PlayEyes();
    PlaySegment(kSegIdle, 9);
  }
}

void CGoFishEngine::OnActivated() {
  // OnDeactivated leaves m_iCurrentSegment set, so an interrupted segment is played again from
  // here and its end drives the pending step.
  if (m_iBusy.load() == 0 && m_iCurrentSegment != -1) PlaySegment(m_iCurrentSegment, 0);
}

void CGoFishEngine::OnDeactivated() {
  m_iBusy = 0;
  // With the wait cleared, a late SoundDone posts no advance.
  m_iSoundWait = 0;
  m_table.StopMovie();
  SRStop();
}

// ---- Answers ------------------------------------------------------------------------------

void CGoFishEngine::SRStart() {
  if (m_bListening || !m_table.HasRecogniser()) return;
  m_table.StopAll(3);
  // Zero from MicOn means that listening has begun; on any other value the microphone picture
  // stays as it was.
  if (m_table.MicOn() == 0) m_bListening = true;
  if (m_bListening) {
    m_iMicState = 3;
    m_table.ShowMicrophone(m_iMicState, true);
  }
}

void CGoFishEngine::SRStop() {
  if (m_bListening && m_table.HasRecogniser()) {
    m_table.MicOff();
    m_bListening = false;
  }
  // Done even when not listening, since the picture set by NotUnderstood remains after the
  // microphone is off.
  if (m_iMicState != 0) {
    m_iMicState = 0;
    m_table.ShowMicrophone(0, false);
  }
}

void CGoFishEngine::OnBlinkTick() {
  if (!m_bActive) return;
  // Swaps 1 with 2 and 3 with 4, so the picture blinks without changing between its two meanings.
  static constexpr int kNext[] = {0, 2, 1, 4, 3};
  if (m_iMicState <= 0 || m_iMicState > 4) return;
  m_iMicState = kNext[m_iMicState];
  m_table.ShowMicrophone(m_iMicState, true);
}

int CGoFishEngine::ScoreResult(const RecognitionEntry& first, const std::vector<RecognitionEntry>& nbest) {
  if (m_strExpected.empty()) return 0;
  // Overwrites the stored answer with its spoken form; OnSpeechScore later shows and submits that
  // form. GetCurrentMatch restores the full text.
  m_strExpected = CutSpokenAnswer(m_strExpected);
  return ScoreRecognition(m_strExpected, first, nbest);
}

void CGoFishEngine::NotUnderstood() {
  SRStop();
  m_table.SetPrompt(Text(L"GoFish_Do_Not_Understand"));
  // Must follow SRStop, which resets the picture to 0.
  m_iMicState = 1;
  m_table.ShowMicrophone(m_iMicState, true);
}

void CGoFishEngine::OnRecogniserState(int state) {
  // This 7 is the recogniser's own code and has nothing to do with state 7 of the game.
  if (state != 7 || !m_bActive || !m_bListening) return;
  NotUnderstood();
}

void CGoFishEngine::OnSpeechScore(int score) {
  if (score <= 0 || !m_bActive) return;
  if (score < kUnderstoodScore) {
    NotUnderstood();
    return;
  }
  SRStop();
  m_table.SetPrompt(m_strExpected);
  // Passes the expected text itself, so an accepted score always counts as the right answer as
  // long as a card is matched.
  ProcessAnswer(m_strExpected);
}

void CGoFishEngine::ProcessAnswer(const std::wstring& typed) {
  if (m_iMatchedIndex == -1) return;
  if (typed == m_strExpected) {
    // Set before the sound, so its end runs CheckForMatch.
    if (m_iState != kFinalState) m_iState = 5;
    PlaySound(m_strExpectedSound, true);
    return;
  }
  const AnswerHint hint = FindAnswerHint(typed, m_strExpected);
  std::wstring text;
  int from = -1;
  switch (hint.m_eKind) {
    case AnswerHint::kSpace:
      text = plat::Format(Text(L"GoFish_Wrong_Answer_Space"), hint.m_iPosition);
      // Positions count from 1 and the marked range from 0: position 3 marks 2 to 3. An answer
      // that is too long has no position and passes -1 and 0.
      from = hint.m_iPosition - 1;
      break;
    case AnswerHint::kLetter:
      text = plat::Format(Text(L"GoFish_Wrong_Answer_Hint"), hint.m_chExpected, hint.m_iPosition);
      from = hint.m_iPosition - 1;
      break;
    case AnswerHint::kTooLong:
      text = Text(L"GoFish_Long_Answer");
      break;
  }
  m_table.ShowAnswerHint(text, from, from + 1);
}

void CGoFishEngine::ToggleSpeechMode() {
  m_bSpeechMode = !m_bSpeechMode;
  if (m_bSpeechMode) {
    m_table.ShowCharBar(false);
  } else {
    m_table.ShowCharBar(true);
    m_table.FocusPrompt(false);
    SRStop();
  }
  // Brings back the full answer in case speech had cut it, since typed text is compared with the
  // whole string.
  GetCurrentMatch();
  const int state = m_iState;
  // Entering the same state again renews what depends on the mode: the prompt in state 3, and
  // listening or the input focus in state 4.
  ShowState(state);
}
