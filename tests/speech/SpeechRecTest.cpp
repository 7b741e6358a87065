/*
 * Checks how recognition results become the percentage a recording control shows, with no server
 * or audio. The tests build N-best records by hand, pass them straight to the control's client
 * through OnResults and read the gauge right after, so the whole path runs within that call. The
 * fixture gives each test its own home folder, set before a control exists and removed afterwards.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "speech/TSpeechRec.h"

namespace {

// An N-best record as the recogniser delivers it: texts one after another, one score each.
struct NBest {
  NBest(std::initializer_list<std::pair<const char*, WORD>> entries) {
    for (const auto& [text, score] : entries) {
      texts.append(text);
      // append copies the text without its terminator, so the zero that separates one entry from
      // the next is added here.
      texts.push_back('\0');
      scores.push_back(score);
      contexts.push_back(0);
    }
    // The record holds bare pointers into the three containers, so it is filled only after the
    // last append, which could still move their buffers. A copied NBest would keep pointing into
    // the source's buffers; build it in place, as the case table does.
    record = plat::AsrNBest{static_cast<WORD>(scores.size()), contexts.data(), texts.data(), scores.data()};
  }
  std::string texts;
  std::vector<WORD> scores;
  std::vector<DWORD> contexts;
  plat::AsrNBest record{};
};

class SpeechRec : public ::testing::Test {
 protected:
  void SetUp() override {
    m_home = std::filesystem::temp_directory_path() / ("orv-speechrec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_home);
    setenv("ORV_HOME", m_home.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ORV_HOME");
    std::filesystem::remove_all(m_home);
  }
  std::filesystem::path m_home;
};

TEST_F(SpeechRec, ScoresBecomeGaugePercentages) {
  struct Case {
    int score, percent;
  };
  // The expected values follow steps: 0 stays 0, 1 to 29 gain 10 (29 gives 39), and from 30 on 15
  // is added (30 gives 45), capped at 100, which 85 just reaches.
  for (const Case c : {Case{49, 64}, Case{25, 35}, Case{0, 0}, Case{90, 100}, Case{1, 11}, Case{29, 39}, Case{30, 45},
                       Case{85, 100}})
    EXPECT_EQ(TSpeechRec::GaugePercentage(c.score), c.percent) << c.score;
}

// What was heard against the accepted phrases; the entry's score / 100 becomes the percentage.
TEST_F(SpeechRec, TheMatchedEntrysScoreReachesTheGauge) {
  struct Case {
    const char* name;
    std::wstring expected;
    std::vector<std::wstring> phrases;
    NBest heard;
    int percent;
  };
  // Raw scores are divided by 100 without rounding up: 4999 becomes 49, shown as 64. 1999 would
  // become 19 and show 29, but the threshold makes it 0.
  const Case cases[] = {
      {"best, other case", L"Good Morning", {}, NBest{{"good morning", 4999}}, 64},
      {"the third entry", L"good morning", {}, NBest{{"hello", 9000}, {"yes", 8000}, {"good morning", 2500}}, 35},
      {"best, parenthesised part dropped", L"(It's) good morning", {}, NBest{{"good morning", 9000}}, 100},
      {"below the client's threshold", L"good morning", {}, NBest{{"good morning", 1999}}, 0},
      {"nothing matches", L"thank you", {}, NBest{{"hello", 9000}, {"no", 8000}}, 0},
      {"a listed phrase, best", L"", {L"thank you", L"Hello"}, NBest{{"hello", 2500}}, 35},
      {"a listed phrase, second entry", L"", {L"thank you", L"good morning"}, NBest{{"hello", 9000}, {"good morning", 4999}}, 64},
      {"a listed phrase, parenthesised part dropped, best", L"", {L"thank you", L"(It's) good morning"},
       NBest{{"good morning", 9000}}, 100},
      {"a listed phrase, parenthesised part dropped, second entry", L"", {L"(It's) good morning", L"thank you"},
       NBest{{"hello", 9000}, {"good morning", 4999}}, 64},
      {"a listed phrase, spaces and case", L"", {L"  Good   Morning "}, NBest{{"good morning", 2500}}, 35},
      {"no phrase at all", L"", {}, NBest{{"hello", 9000}}, 0},
  };
  for (const Case& c : cases) {
    // A new control for each case keeps phrases and the gauge from carrying over.
    TSpeechRec rec;
    rec.OpenRecognizer(L"BasicVocab", 0);
    ASSERT_NE(rec.GetClient(), nullptr);
    if (!c.expected.empty()) rec.SetPhrase(c.expected);
    for (const std::wstring& phrase : c.phrases) rec.AddPhrase(phrase);
    rec.GetClient()->OnResults(&c.heard.record);
    EXPECT_EQ(rec.GetGaugePercentageShown(), c.percent) << c.name;
  }
}

TEST_F(SpeechRec, PhraseListAndExpectedPhraseExcludeEachOther) {
  TSpeechRec rec;
  rec.OpenRecognizer(L"BasicVocab", 0);
  rec.SetPhrase(L"good morning");
  rec.AddPhrase(L"hello");  // only the list is left
  // At 9000 this record would show 100 if the expected phrase had survived AddPhrase, so the 0
  // below proves that it was dropped.
  const NBest heard{{"good morning", 9000}};
  rec.GetClient()->OnResults(&heard.record);
  EXPECT_EQ(rec.GetGaugePercentageShown(), 0);
  rec.SetPhrase(L"good morning");  // only the expected phrase is left
  rec.GetClient()->OnResults(&heard.record);
  EXPECT_EQ(rec.GetGaugePercentageShown(), 100);
  EXPECT_EQ(rec.AddWord(L"hello"), 5) << "no server, no open context";
}

}  // namespace
