// The basic communication screen's questions from dialog records: grouping by question word and
// variant, the order keys, the activity, missing words and answers past the third; the rotation
// of a showing; and the answer a recognition result selects.
#include "screens/essentials/BasicComQuestions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "data/CDATACDialogManager.h"
#include "data/CDATACVocabulary.h"

namespace {

struct Dialog {
  unsigned order;
  int activity, question, answer, reply, variant;
  const wchar_t* picture;
};

class BasicComQuestionsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Question words 1 and 2, answer words 11 to 15, reply words 21 and 22.
    Word(1, L"How are you?", L"Comment allez-vous ?", L"SND_Q1", L"PIC_Q1");
    Word(2, L"What time is it?", L"Quelle heure est-il ?", L"SND_Q2", L"PIC_Q2");
    Word(11, L"I'm fine (thanks)", L"", L"", L"");
    Word(12, L"Not so good", L"", L"", L"");
    Word(13, L"Ten o'clock", L"", L"", L"");
    Word(14, L"Noon", L"", L"", L"");
    Word(15, L"Midnight", L"", L"", L"");
    Word(21, L"Good!", L"", L"", L"");
    Word(22, L"Oh dear.", L"", L"", L"");
  }
  void Word(int id, const wchar_t* foreign, const wchar_t* native, const wchar_t* sound, const wchar_t* picture) {
    auto w = std::make_unique<CDATACVocabulary>();
    w->m_iID = id;
    w->m_strWord = foreign;
    w->m_strText2 = native;
    w->m_strSoundName = sound;
    w->m_strPictureName = picture;
    m_words[id] = std::move(w);
  }
  void Load(const std::vector<Dialog>& rows, int activity = 7, int category = 3) {
    for (const Dialog& row : rows) {
      auto d = std::make_unique<CDATACDialogManager>();
      d->m_iID = static_cast<int>(row.order);
      d->m_iSortKey1 = row.activity;
      d->m_iSortKey2 = row.question;
      d->m_iSortKey3 = row.answer;
      d->m_iValue = row.reply;
      d->m_iValue3 = row.variant;
      d->m_strPictureName = row.picture;
      m_dialogs.push_back(std::move(d));
    }
    std::vector<const CDATACDialogManager*> dialogs;
    for (const auto& d : m_dialogs) dialogs.push_back(d.get());
    m_questions.Load(activity, dialogs, [this](int id) -> const CDATACVocabulary* {
      const auto it = m_words.find(id);
      return it == m_words.end() ? nullptr : it->second.get();
    }, category);
  }
  // The answer words of question i, in display order.
  std::vector<std::wstring> Answers(std::size_t i) const {
    std::vector<std::wstring> words;
    for (const BasicComAnswer& a : m_questions.Questions().at(i).m_arrAnswers) words.push_back(a.m_pAnswer->m_strWord);
    return words;
  }

  std::map<int, std::unique_ptr<CDATACVocabulary>> m_words;
  std::vector<std::unique_ptr<CDATACDialogManager>> m_dialogs;
  // Even numbers: every answer goes behind the ones before it.
  CBasicComQuestions m_questions{[] { return 0; }};
};

TEST_F(BasicComQuestionsTest, RecordsOfOneWordAndVariantFormAQuestionOrderedByTheFirstKey) {
  Load({{20, 7, 1, 11, 21, 0, L"PIC_A"},
        {5, 7, 2, 13, 0, 0, L""},
        {21, 7, 1, 12, 22, 0, L""},
        {30, 7, 1, 11, 21, 1, L"PIC_B"},  // the same word, another variant: a question of its own
        {1, 8, 2, 14, 0, 0, L"PIC_X"},    // another activity
        {6, 7, 2, 14, 0, 0, L""}});
  const auto& q = m_questions.Questions();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].m_strText, L"What time is it?");
  EXPECT_EQ(q[0].m_strTip, L"Quelle heure est-il ?");
  EXPECT_EQ(q[0].m_strSound, L"SND_Q2");
  EXPECT_EQ(Answers(0), (std::vector<std::wstring>{L"Ten o'clock", L"Noon"}));
  EXPECT_EQ(q[1].m_strText, L"How are you?");
  EXPECT_EQ(Answers(1), (std::vector<std::wstring>{L"I'm fine (thanks)", L"Not so good"}));
  EXPECT_EQ(q[1].m_strPicture, L"PIC_A");
  EXPECT_EQ(q[1].m_arrAnswers[0].m_pReply->m_strWord, L"Good!");
  EXPECT_EQ(q[0].m_arrAnswers[0].m_pReply, nullptr) << "reply 0: none";
  EXPECT_EQ(q[2].m_strPicture, L"PIC_B");
  EXPECT_EQ(m_questions.FirstPicture(), L"PIC_A") << "the first picture read";
}

TEST_F(BasicComQuestionsTest, EqualOrderKeysKeepTheirReadingOrderAndAdvancedLessonsUseTheWordsPicture) {
  Load({{4, 7, 2, 13, 0, 0, L"PIC_T"}, {4, 7, 1, 11, 0, 0, L"PIC_H"}}, 7, CBasicComQuestions::kAdvancedCategory);
  const auto& q = m_questions.Questions();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].m_strText, L"What time is it?");
  EXPECT_EQ(q[0].m_strPicture, L"PIC_Q2");
  EXPECT_EQ(q[1].m_strPicture, L"PIC_Q1");
}

// Missing words skip their record; a fourth answer is left out (the screen has three rows).
TEST_F(BasicComQuestionsTest, MissingWordsAndAnswersPastTheThirdAreLeftOut) {
  Load({{1, 7, 9, 11, 0, 0, L""},    // no question word 9
        {2, 7, 2, 99, 0, 0, L""},    // no answer word 99: no question made from it
        {3, 7, 2, 13, 98, 0, L""},   // a missing reply: the answer without one
        {4, 7, 2, 14, 0, 0, L""},
        {5, 7, 2, 15, 0, 0, L""},
        {6, 7, 2, 11, 0, 0, L""},    // the fourth
        {7, 7, 2, 97, 0, 0, L""}});  // a missing answer word of an existing question
  ASSERT_EQ(m_questions.Questions().size(), 1u);
  EXPECT_EQ(Answers(0), (std::vector<std::wstring>{L"Ten o'clock", L"Noon", L"Midnight"}));
  EXPECT_EQ(m_questions.Questions()[0].m_arrAnswers[0].m_pReply, nullptr);
}

TEST_F(BasicComQuestionsTest, AnOddRandomNumberPutsTheAnswerInFront) {
  int n = 0;
  CBasicComQuestions questions([&n] { return n++; });  // 0 behind, 1 in front, 2 behind
  std::swap(m_questions, questions);
  Load({{1, 7, 2, 13, 0, 0, L""}, {2, 7, 2, 14, 0, 0, L""}, {3, 7, 2, 15, 0, 0, L""}});
  EXPECT_EQ(Answers(0), (std::vector<std::wstring>{L"Noon", L"Ten o'clock", L"Midnight"}));
}

TEST_F(BasicComQuestionsTest, AShowingRotatesTheAnswersByOnePlace) {
  Load({{1, 7, 2, 13, 0, 0, L""}, {2, 7, 2, 14, 0, 0, L""}, {3, 7, 2, 15, 0, 0, L""}});
  m_questions.Rotate(0);
  EXPECT_EQ(Answers(0), (std::vector<std::wstring>{L"Noon", L"Midnight", L"Ten o'clock"}));
  m_questions.Rotate(0);
  EXPECT_EQ(Answers(0), (std::vector<std::wstring>{L"Midnight", L"Ten o'clock", L"Noon"}));
  m_questions.Rotate(5);  // no such question: nothing
}

// A result selects the answer it equals (normalised, any case) when its score / 100 is above 30.
TEST_F(BasicComQuestionsTest, AResultSelectsTheAnswerItEquals) {
  Load({{1, 7, 1, 11, 21, 0, L""}, {2, 7, 1, 12, 22, 0, L""}});
  const BasicComQuestion& q = m_questions.Questions().at(0);
  struct Case {
    const wchar_t* result;
    int score;
    int index;
  };
  const Case cases[] = {{L"Not so good", 3100, 1}, {L"Not so good", 3000, -1}, {L"not SO good", 9000, 1},
                        {L"I'm fine", 8000, 0},    {L"I'm fine (thanks)", 8000, -1}, {L"Goodbye", 9900, -1},
                        {L"", 9900, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.result)) + " " + std::to_string(c.score));
    EXPECT_EQ(CBasicComQuestions::Match(q, c.result, c.score), c.index);
  }
  EXPECT_EQ(CBasicComQuestions::Match(BasicComQuestion{}, L"Noon", 9000), -1) << "no answers";
}

}  // namespace
