// The answer rules of the card game: answer and caption texts, the cut for speech, the score
// threshold, the hints of a wrong typed answer and the recogniser's word list; and the answers
// taken by the rules on the stand-in table.
#include <gtest/gtest.h>

#include "GoFishStandIn.h"
#include "screens/home/gofish/GoFishAnswers.h"
#include "screens/home/gofish/GoFishEngine.h"

namespace gofish_test {
namespace {

using gofish::AnswerHint;
using gofish::RecognitionEntry;

TEST(GoFishAnswers, AnswerTextJoinsArticleAndWord) {
  struct Row {
    const wchar_t* m_pszArticle;
    const wchar_t* m_pszWord;
    const wchar_t* m_pszText;
  };
  static const Row kRows[] = {
      {L"", L"coffee", L"coffee"},
      {L"l'", L"hôtel", L"l'hôtel"},
      {L"the", L"train", L"the train"},
      {L"la", L"rue", L"la rue"},
      {L"the", L"  big   train ", L"the big train"},  // normalised: single blanks, trimmed
  };
  for (const Row& row : kRows) EXPECT_EQ(gofish::MakeAnswerText(row.m_pszArticle, row.m_pszWord), row.m_pszText);
}

TEST(GoFishAnswers, TheSpokenAnswerIsCutBeforeACommaAndHyphen) {
  EXPECT_EQ(gofish::CutSpokenAnswer(L"the left, - the right"), L"the left");
  EXPECT_EQ(gofish::CutSpokenAnswer(L"the left,- the right"), L"the left");
  EXPECT_EQ(gofish::CutSpokenAnswer(L"a, -b,-c"), L"a");
  EXPECT_EQ(gofish::CutSpokenAnswer(L", - at the start"), L", - at the start");  // not after the first character
  EXPECT_EQ(gofish::CutSpokenAnswer(L"x, -y"), L"x");
  EXPECT_EQ(gofish::CutSpokenAnswer(L"the train"), L"the train");
}

TEST(GoFishAnswers, ARecognitionScoresByTheEntryThatIsTheAnswer) {
  EXPECT_EQ(gofish::ScoreRecognition(L"the train", {L"The Train", 6789}, {}), 67);
  EXPECT_EQ(gofish::ScoreRecognition(L"the train", {L"the bus", 9000}, {{L"the bus", 9000}, {L"the train", 4100}}), 41);
  EXPECT_EQ(gofish::ScoreRecognition(L"the train", {L"the bus", 9000}, {{L"the map", 8000}}), 0);
  EXPECT_EQ(gofish::ScoreRecognition(L"the train", {L"", 0}, {}), 0);  // a time-out
}

TEST(GoFishAnswers, AWrongTypedAnswerGetsTheFirstDifference) {
  struct Row {
    const wchar_t* m_pszTyped;
    AnswerHint::Kind m_eKind;
    int m_iPosition;
    wchar_t m_chExpected;
  };
  // Expected answer "the train".
  static const Row kRows[] = {
      {L"The train", AnswerHint::kLetter, 1, L't'},   // case counts
      {L"the tr", AnswerHint::kLetter, 7, L'a'},      // a prefix: the first missing character
      {L"the", AnswerHint::kSpace, 4, L' '},          // the missing character is a blank
      {L"thetrain", AnswerHint::kSpace, 4, L' '},
      {L"the trains", AnswerHint::kTooLong, 10, 0},   // longer, starting with the answer
      {L"", AnswerHint::kLetter, 1, L't'},
      {L"the tram", AnswerHint::kLetter, 8, L'i'},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(row.m_pszTyped)));
    const AnswerHint hint = gofish::FindAnswerHint(row.m_pszTyped, L"the train");
    EXPECT_EQ(hint.m_eKind, row.m_eKind);
    EXPECT_EQ(hint.m_iPosition, row.m_iPosition);
    if (row.m_eKind != AnswerHint::kTooLong) {
      EXPECT_EQ(hint.m_chExpected, row.m_chExpected);
    }
  }
}

TEST(GoFishAnswers, TwoWordsWithOneAnswerAddOneRecogniserWord) {
  std::vector<GoFishWord> words = Words(3);
  words[2].m_strAnswer = words[0].m_strAnswer;
  EXPECT_EQ(gofish::RecogniserWords(words), (std::vector<std::wstring>{L"the w1", L"the w2"}));
}

// The rules taking answers: a game dealt and a card selected (state 4).
class GoFishAnswerRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_table.m_texts[L"GoFish_Wrong_Answer_Hint"] = L"'%c' at %d";
    m_table.m_texts[L"GoFish_Wrong_Answer_Space"] = L"a blank at %d";
    m_table.m_texts[L"GoFish_Long_Answer"] = L"too long";
    m_engine.SetActive(true);
    m_engine.InitData(Words(8));
    m_engine.SetDeck({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6});
    m_engine.SetSeedSource([] { return 3u; });
    m_engine.ShowState(3);
    for (int i = 0; i < 5; ++i) {
      m_engine.AddToHand(CGoFishEngine::kPlayer);
      m_engine.AddToHand(CGoFishEngine::kRusty);
    }
    m_engine.DisplayHand();
  }
  void Select(int slot) { m_engine.OnCommand(CGoFishEngine::kCardCommand + slot); }

  StandInTable m_table;
  CGoFishEngine m_engine{m_table};
};

TEST_F(GoFishAnswerRulesTest, ATypedAnswerIsRightOnlyWhenEqual) {
  Select(0);  // the player's first card: word 1, "the w1"
  ASSERT_EQ(m_engine.GetState(), 4);
  EXPECT_EQ(m_table.m_strPrompt, L"GoFish_Do_You_Have");
  m_engine.ProcessAnswer(L"The w1");
  EXPECT_EQ(m_table.m_strHint, L"'t' at 1");
  EXPECT_EQ(m_table.m_iHintFrom, 0);
  EXPECT_EQ(m_table.m_iHintTo, 1);
  m_engine.ProcessAnswer(L"the");
  EXPECT_EQ(m_table.m_strHint, L"a blank at 4");
  EXPECT_EQ(m_table.m_iHintFrom, 3);
  m_engine.ProcessAnswer(L"the w1 please");
  EXPECT_EQ(m_table.m_strHint, L"too long");
  EXPECT_EQ(m_engine.GetState(), 4);
  EXPECT_TRUE(m_table.m_aSounds.empty());
  m_engine.ProcessAnswer(L"the w1");
  EXPECT_EQ(m_engine.GetState(), 5);
  EXPECT_EQ(m_table.m_aSounds, std::vector<std::wstring>{L"SND_1"});
}

TEST_F(GoFishAnswerRulesTest, SpokenScoresBelow26AreNotUnderstood) {
  m_engine.ToggleSpeechMode();
  EXPECT_EQ(m_table.m_strPrompt, L"GoFish_Select_Card_Speak");
  Select(1);  // word 3
  ASSERT_TRUE(m_engine.IsListening());
  EXPECT_EQ(m_table.m_iMicFrame, 3);
  EXPECT_TRUE(m_table.m_bBlinking);
  // 2599 is 25 after the division: not understood, the microphone blinks from state 1.
  int score = m_engine.ScoreResult({L"the w3", 2599}, {});
  EXPECT_EQ(score, 25);
  m_engine.OnSpeechScore(score);
  EXPECT_EQ(m_table.m_strPrompt, L"GoFish_Do_Not_Understand");
  EXPECT_FALSE(m_engine.IsListening());
  EXPECT_EQ(m_table.m_iMicFrame, 1);
  EXPECT_TRUE(m_table.m_bBlinking);
  m_engine.OnBlinkTick();
  EXPECT_EQ(m_table.m_iMicFrame, 2);
  // A click on the microphone listens again; 2600 is taken.
  m_engine.OnCommand(CGoFishEngine::kMicrophone);
  EXPECT_TRUE(m_engine.IsListening());
  score = m_engine.ScoreResult({L"the w3", 2600}, {});
  EXPECT_EQ(score, 26);
  m_engine.OnSpeechScore(score);
  EXPECT_EQ(m_table.m_strPrompt, L"the w3");
  EXPECT_EQ(m_engine.GetState(), 5);
}

TEST_F(GoFishAnswerRulesTest, OtherWordsAndTimeOutsKeepListeningAndTheRecoverStateIsNotUnderstood) {
  m_engine.ToggleSpeechMode();
  Select(0);
  ASSERT_TRUE(m_engine.IsListening());
  m_engine.OnSpeechScore(m_engine.ScoreResult({L"the w3", 9000}, {{L"the w5", 8000}}));  // another game word
  m_engine.OnSpeechScore(m_engine.ScoreResult({L"", 0}, {}));                          // a time-out
  EXPECT_TRUE(m_engine.IsListening());
  EXPECT_EQ(m_engine.GetState(), 4);
  // The recogniser's recover state: as a score below 26, never blinking as if listening.
  m_engine.OnRecogniserState(7);
  EXPECT_FALSE(m_engine.IsListening());
  EXPECT_EQ(m_table.m_strPrompt, L"GoFish_Do_Not_Understand");
  EXPECT_EQ(m_engine.GetMicState(), 1);
  // A result while the screen is not the active view is ignored.
  m_engine.OnCommand(CGoFishEngine::kMicrophone);
  m_engine.SetActive(false);
  m_engine.OnSpeechScore(90);
  EXPECT_EQ(m_engine.GetState(), 4);
}

TEST_F(GoFishAnswerRulesTest, TheCutAnswerStaysUntilTheMatchIsLookedUpAgain) {
  std::vector<GoFishWord> words = Words(8);
  words[0].m_strAnswer = L"the left, - the right";
  m_engine.InitData(words);
  m_engine.SetDeck({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6});
  for (int i = 0; i < 5; ++i) {
    m_engine.AddToHand(CGoFishEngine::kPlayer);
    m_engine.AddToHand(CGoFishEngine::kRusty);
  }
  m_engine.ToggleSpeechMode();
  Select(0);
  EXPECT_EQ(m_engine.ScoreResult({L"the left", 5000}, {}), 50);
  EXPECT_EQ(m_engine.GetExpectedAnswer(), L"the left");
  m_engine.ToggleSpeechMode();  // to typing: the match looked up again
  EXPECT_EQ(m_engine.GetExpectedAnswer(), L"the left, - the right");
}

}  // namespace
}  // namespace gofish_test
