// A table for the card game's rules without windows: it records what the rules ask for, and its
// movie segments and notifying sounds end as soon as the driver lets them. Run delivers the
// posted steps first (they arrive before any medium ends) and then the media's ends, until the
// game waits for the player.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "screens/home/gofish/GoFishEngine.h"

namespace gofish_test {

class StandInTable : public IGoFishTable {
 public:
  enum class End { kSegment, kSound };

  std::wstring Text(const wchar_t* variable) override {
    const auto it = m_texts.find(variable);
    return it != m_texts.end() ? it->second : std::wstring(variable);
  }
  void PostAdvance() override { ++m_iPostedAdvances; }
  void PostIdle() override { ++m_iPostedIdles; }
  bool StartSegment(int id) override {
    m_aSegments.push_back(id);
    if (m_bSegmentsFail) return false;
    m_ends.push_back(End::kSegment);
    return true;
  }
  void StopMovie() override {
    ++m_iMovieStops;
    if (m_bDropSegmentOnStop)
      for (auto it = m_ends.begin(); it != m_ends.end(); ++it)
        if (*it == End::kSegment) {
          m_ends.erase(it);
          break;
        }
  }
  void MuteMovie(bool mute) override { m_aMutes.push_back(mute); }
  void StopAll(int) override {}
  SoundStart StartSound(const std::wstring& name, bool notify) override {
    m_aSounds.push_back(name);
    if (name.empty() || m_eSoundAnswer == SoundStart::kNotCreated) return SoundStart::kNotCreated;
    if (notify && m_eSoundAnswer == SoundStart::kPlaying) m_ends.push_back(End::kSound);
    return m_eSoundAnswer;
  }
  void SetMessage(const std::wstring& text) override { m_strMessage = text; }
  void SetPrompt(const std::wstring& text) override { m_strPrompt = text; }
  void FocusPrompt(bool) override {}
  void ShowAnswerHint(const std::wstring& text, int from, int to) override {
    m_strHint = text;
    m_iHintFrom = from;
    m_iHintTo = to;
  }
  void SetScore(int who, int score) override { m_aScores[who] = score; }
  void SetDeckCounter(int pairs, int cards) override {
    m_iPairsShown = pairs;
    m_iCardsShown = cards;
  }
  void LockUpdates(bool) override {}
  void ClearSlots() override {
    for (int& slot : m_aSlots) slot = -1;
  }
  void LoadSlot(int slot, const GoFishWord& word) override { m_aSlots[slot] = word.m_iId; }
  void HighlightSlot(int, bool) override {}
  void FlashSlot(int slot) override { m_aFlashes.push_back(slot); }
  void ShowArrows(bool show) override { m_bArrows = show; }
  void PlayEyes() override { ++m_iEyes; }
  bool HasRecogniser() override { return m_bRecogniser; }
  int MicOn() override {
    ++m_iMicOns;
    return 0;
  }
  void MicOff() override { ++m_iMicOffs; }
  void ShowMicrophone(int state, bool blinking) override {
    m_iMicFrame = state;
    m_bBlinking = blinking;
  }
  void SetupMovie() override { ++m_iMovieSetups; }
  void PumpMessages() override {}
  void ShowCharBar(bool show) override { m_aCharBar.push_back(show); }
  void StartIdleTimer() override { ++m_iIdleTimers; }

  // Delivers posted steps and media ends until nothing is pending; the states entered, in order.
  std::vector<int> Run(CGoFishEngine& engine, int limit = 1000) {
    std::vector<int> states;
    auto note = [&] {
      if (states.empty() || states.back() != engine.GetState()) states.push_back(engine.GetState());
    };
    note();
    while (limit-- > 0) {
      if (m_iPostedAdvances > 0) {
        --m_iPostedAdvances;
        engine.OnAdvance();
      } else if (!m_ends.empty()) {
        const End end = m_ends.front();
        m_ends.pop_front();
        if (end == End::kSegment)
          engine.MovieSegmentDone();
        else
          engine.SoundDone();
      } else {
        break;
      }
      note();
    }
    return states;
  }
  bool Pending() const { return m_iPostedAdvances > 0 || !m_ends.empty(); }

  std::map<std::wstring, std::wstring> m_texts;
  std::vector<int> m_aSegments;
  std::vector<std::wstring> m_aSounds;
  std::vector<bool> m_aMutes;
  std::vector<int> m_aFlashes;
  std::vector<bool> m_aCharBar;
  std::deque<End> m_ends;
  std::wstring m_strMessage;
  std::wstring m_strPrompt;
  std::wstring m_strHint;
  int m_iHintFrom = -2;
  int m_iHintTo = -2;
  int m_aScores[2] = {0, 0};
  int m_aSlots[5] = {-1, -1, -1, -1, -1};
  int m_iPairsShown = -1;
  int m_iCardsShown = -1;
  int m_iPostedAdvances = 0;
  int m_iPostedIdles = 0;
  int m_iMovieStops = 0;
  int m_iMovieSetups = 0;
  int m_iEyes = 0;
  int m_iMicOns = 0;
  int m_iMicOffs = 0;
  int m_iMicFrame = 0;
  int m_iIdleTimers = 0;
  bool m_bBlinking = false;
  bool m_bArrows = false;
  bool m_bRecogniser = true;
  bool m_bSegmentsFail = false;
  bool m_bDropSegmentOnStop = true;
  SoundStart m_eSoundAnswer = SoundStart::kPlaying;
};

// The words 1..n with answers "the w<id>" and sounds "SND_<id>".
inline std::vector<GoFishWord> Words(int n) {
  std::vector<GoFishWord> words;
  for (int id = 1; id <= n; ++id) {
    const std::wstring tag = std::to_wstring(id);
    words.push_back({id, L"the w" + tag, L"le m" + tag, L"SND_" + tag, L"ANI_" + tag});
  }
  return words;
}

// The shuffle worked out apart from the game: the platform's generator (x = x * 214013 +
// 2531011, (x >> 16) & 0x7FFF) and 25 passes of swaps with j = rand() mod 2N.
inline std::vector<int> ShuffledDeck(unsigned seed, int n) {
  std::vector<int> deck;
  for (int i = 1; i <= n; ++i) deck.push_back(i);
  for (int i = 1; i <= n; ++i) deck.push_back(i);
  unsigned x = seed;
  auto next = [&x] {
    x = x * 214013u + 2531011u;
    return static_cast<int>((x >> 16) & 0x7FFF);
  };
  const int size = 2 * n;
  for (int pass = 0; pass < 25 && size > 0; ++pass)
    for (int i = 0; i < size; ++i) {
      const int j = next() % size;
      if (j != i) std::swap(deck[i], deck[j]);
    }
  return deck;
}

// The hands after a deal of such a deck worked out by the rules: five rounds, the player first,
// a drawn card equal to one held makes a pair (both leave the hand).
struct Deal {
  std::vector<int> m_aPlayer;
  std::vector<int> m_aRusty;
  int m_iPlayerPairs = 0;
  int m_iRustyPairs = 0;
  int m_iDrawn = 0;
};
inline Deal DealOf(const std::vector<int>& deck) {
  Deal deal;
  for (int round = 0; round < 5; ++round)
    for (int who = 0; who < 2; ++who) {
      if (deal.m_iDrawn >= static_cast<int>(deck.size())) continue;
      const int card = deck[deal.m_iDrawn++];
      std::vector<int>& hand = who == 0 ? deal.m_aPlayer : deal.m_aRusty;
      const auto it = std::find(hand.begin(), hand.end(), card);
      if (it != hand.end()) {
        hand.erase(it);
        ++(who == 0 ? deal.m_iPlayerPairs : deal.m_iRustyPairs);
      } else {
        hand.push_back(card);
      }
    }
  return deal;
}

// The first seed from 1 whose deck of n words satisfies the test.
template <class Test>
unsigned FindSeed(int n, Test test) {
  for (unsigned seed = 1; seed < 200000; ++seed)
    if (test(ShuffledDeck(seed, n))) return seed;
  return 0;
}

}  // namespace gofish_test
