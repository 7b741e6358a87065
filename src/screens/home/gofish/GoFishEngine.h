// The rules of the card game Go Fish against Rusty: the deck of two cards a word, the two hands,
// the turn's state machine driven by the end of each movie segment or notifying sound
// (OnAdvance), scoring and the end of the game, Rusty's taunts, his idle moves, and the taking of
// a spoken or typed answer. Everything visible goes through IGoFishTable.
//
// States: 1 instructions, 2 end shown, 3 the player chooses, 4 the player asks, 5 a right answer,
// 6 Rusty picks, 7 Rusty asks, 8 Rusty has not, 10 the player scores, 11 the player draws,
// 12 Rusty scores a card given, 13 Rusty draws, 15 Rusty drew a pair, 16 the player drew a pair,
// 17 over (final), 18 the player scored, 19 Rusty scored, 20 Rusty asks again, 21 between a
// step and its follow-up, 22 the table being built.
//
// UI thread only, but for SoundDone, which the sound's listener may call from the sound timer's
// thread: it clears busy and posts the next step.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "screens/home/gofish/GoFishAnswers.h"
#include "screens/home/gofish/GoFishTable.h"
#include "screens/home/gofish/GoFishWord.h"

class CGoFishEngine {
 public:
  static constexpr int kPlayer = 0;
  static constexpr int kRusty = 1;
  static constexpr int kSlots = 5;
  static constexpr int kFinalState = 17;
  static constexpr unsigned kIdleTickMs = 9000;
  // Commands of the table's buttons and hot spots (WM_APP + 11).
  static constexpr int kCardCommand = 1602;  // to 1606
  static constexpr int kRightArrow = 1607;
  static constexpr int kLeftArrow = 1608;
  static constexpr int kGoFishSpot = 1612;
  static constexpr int kSoundSwitch = 1621;
  static constexpr int kVoiceSwitch = 1622;
  static constexpr int kRustySpot = 1629;
  static constexpr int kMicrophone = 1630;

  explicit CGoFishEngine(IGoFishTable& table);

  // Time sources: the seed of the shuffle (seconds) and the millisecond clock of last activity.
  void SetSeedSource(std::function<unsigned()> seed) { m_SeedSource = std::move(seed); }
  void SetClock(std::function<unsigned()> clock) { m_Clock = std::move(clock); }

  // The state of a new game; speech mode, sound, the result flag and the current segment stay.
  void InitControls();
  // The deck built from the game words (two cards each, in the given order) and the hands.
  void InitData(std::vector<GoFishWord> words);
  // Whether a game screen is the active view: steps and input do nothing while it is not.
  void SetActive(bool active) { m_bActive = active; }
  bool IsActive() const { return m_bActive; }

  void ShowState(int type);
  // The next step by the state code (WM_APP + 53).
  void OnAdvance();
  void GenerateDeck();
  int AddToHand(int who);
  void UpdateScores(int who);
  void CheckScore(int type);
  void EndGame();
  void PickACard();
  void AskForCard();
  void ShowAskedCard();
  void VerifyCorrectCard(int selected);
  void RemoveFromRusty(int correct, int index);
  void CheckForMatch();
  void HandleCard(int slot);
  void RemoveCard(int who, int index, int flashes);
  void GetCurrentMatch();

  // The table's hand: the page from the current position, its paging and turning.
  void DisplayHand();
  void PageHand(int command);
  void AdjustPosition(int index);
  void ClearCardSlots();
  void UpdateDeckCounter();

  // Movie and sounds.
  void PlaySegment(int firstId, int count);
  void MovieSegmentDone();
  void PlaySound(const std::wstring& name, bool notify);
  void SoundDone();
  void ToggleSound();

  // Input. A command of the table (ignored while inactive or busy); a key or button press
  // (true when it is swallowed: any press while busy, cutting the instructions short).
  void OnCommand(int id);
  bool OnPress();
  void OnIdleTick();
  void OnIdle();
  // The screen became or stopped being the active view.
  void OnActivated();
  void OnDeactivated();

  // Answers.
  void SRStart();
  void SRStop();
  void OnBlinkTick();
  // A recognition result: the expected answer is cut for speech; the score the screen posts to
  // itself as WM_APP + 23 (0 when no card is asked for).
  int ScoreResult(const gofish::RecognitionEntry& first, const std::vector<gofish::RecognitionEntry>& nbest);
  // The recogniser's state: the recover state (7) counts as not understood.
  void OnRecogniserState(int state);
  void OnSpeechScore(int score);
  void ProcessAnswer(const std::wstring& typed);
  void ToggleSpeechMode();

  // What the table and the tests read.
  int GetState() const { return m_iState; }
  bool IsBusy() const { return m_iBusy.load() != 0 || m_iRemoving != 0; }
  int GetPairsLeft() const { return m_iPairsLeft; }
  int GetDeckSize() const { return static_cast<int>(m_aDeck.size()); }
  int GetDeckPosition() const { return m_iDeckPos; }
  const std::vector<int>& GetDeck() const { return m_aDeck; }
  void SetDeck(std::vector<int> deck) { m_aDeck = std::move(deck); }
  std::vector<int> GetHand(int who) const;
  int GetScore(int who) const { return who == kPlayer ? m_iPlayerScore : m_iRustyScore; }
  int GetSelectedSlot() const { return m_iSelectedSlot; }
  int GetMatchedIndex() const { return m_iMatchedIndex; }
  int GetRustyPick() const { return m_iRustyPick; }
  int GetCurrentPosition() const { return m_iCurrentPos; }
  int GetCurrentSegment() const { return m_iCurrentSegment; }
  int GetResultFlag() const { return m_iResult; }
  int GetMicState() const { return m_iMicState; }
  bool IsSoundOn() const { return m_bSoundOn; }
  bool IsSpeechMode() const { return m_bSpeechMode; }
  bool IsListening() const { return m_bListening; }
  const std::wstring& GetExpectedAnswer() const { return m_strExpected; }
  const GoFishWord* FindWord(int id) const;
  // The run-wide count of Rusty's idle notices (tests start a run again).
  static void ForgetIdleCount() { s_iIdleCount = 0; }

 private:
  std::vector<int>& Hand(int who) { return who == kPlayer ? m_aPlayer : m_aRusty; }
  int& Count(int who) { return who == kPlayer ? m_iPlayerCount : m_iRustyCount; }
  int FindInHand(int who, int id, int from = 0) const;
  void Touch() { m_dwLastActivity = m_Clock(); }
  void ScorePair(int who);
  bool GameOverNow() const;
  void FinishAtOnce();
  void NotUnderstood();
  std::wstring Text(const wchar_t* variable) { return m_table.Text(variable); }

  IGoFishTable& m_table;
  std::function<unsigned()> m_SeedSource;
  std::function<unsigned()> m_Clock;
  std::vector<GoFishWord> m_aWords;
  std::vector<int> m_aDeck;
  std::vector<int> m_aPlayer;
  std::vector<int> m_aRusty;
  int m_iPairsLeft = 0;
  int m_iDeckPos = 0;
  int m_iPlayerCount = 0;
  int m_iRustyCount = 0;
  int m_iPlayerScore = 0;
  int m_iRustyScore = 0;
  int m_iState = 0;
  int m_iResult = -1;
  int m_iSelectedSlot = -1;
  int m_iMatchedIndex = -1;
  int m_iRustyPick = -1;
  int m_iPrevPick = -1;
  int m_iCurrentPos = 0;
  int m_iCurrentSegment = -1;
  int m_iLuckyClicks = 0;
  int m_iMicState = 0;
  int m_iRemoving = 0;
  bool m_bDealing = false;
  bool m_bDealScored = false;
  bool m_bActive = false;
  bool m_bSoundOn = true;
  bool m_bSpeechMode = false;
  bool m_bListening = false;
  unsigned m_dwLastActivity = 0;
  std::wstring m_strExpected;
  std::wstring m_strExpectedSound;
  std::atomic<int> m_iBusy{0};
  std::atomic<int> m_iSoundWait{0};
  static int s_iIdleCount;
};
