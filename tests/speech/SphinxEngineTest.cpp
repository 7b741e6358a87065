/*
 * Recorded sounds are played through a speech client into the recogniser, and the text, tag and
 * score that come back are checked. A test first makes the server ready, then opens a context on a
 * client and activates it; only then can Recognize feed it wave files. Results arrive through the
 * client's callback in a ClientLog, which keeps them in order, so tests compare its last entry or
 * entries by index. The last two tests need no server: they call the engine's static functions on
 * made-up samples, phrases and scores.
 */
#include <algorithm>
#include <cstdint>

#include "platform/core/PrivateProfile.h"
#include "platform/speech/AsrSphinxEngine.h"
#include "speech/SpeechFixture.h"

namespace {

using SphinxEngine = SpeechTest;

// Plays one file and returns once a result has come. A failed ASSERT in here leaves only this
// helper, so the calling test goes on to its own checks.
void Recognize(CKVSpeechClient& client, const ClientLog& log, const std::wstring& file) {
  // Counted before the file starts: the log still holds earlier results, and only growth beyond
  // this count shows that the new one arrived.
  const std::size_t before = log.results.size();
  ASSERT_EQ(client.SetMicOnWave(), 0);
  ASSERT_EQ(client.RecognizeFile(file), 0);
  ASSERT_TRUE(SpeechTest::PumpUntil([&] { return log.results.size() > before; }, 20000));
  ASSERT_EQ(client.SetMicOffWave(), 0);
}

TEST_F(SphinxEngine, EveryGrammarWordIsInTheDictionary) {
  CKVSpeechServer& server = ReadyServer(L"orvalis");
  CKVSpeechClient vocab(0, nullptr, nullptr, nullptr);
  CKVSpeechClient greet(0, nullptr, nullptr, nullptr);
  ASSERT_EQ(vocab.OpenContext(L"BasicVocab", 0), 0);
  ASSERT_EQ(greet.OpenContext(L"Greeting", 0), 0);
  // With 0 as second argument the activation waits for Launch; the tests that pass 1 never call
  // Launch.
  ASSERT_EQ(vocab.SetActivate(1, 0), 0);
  ASSERT_EQ(greet.SetActivate(1, 0), 0);
  EXPECT_EQ(vocab.Launch(), 0);
  EXPECT_EQ(server.GetEntry(vocab.GetInstance())->bActive, 1);
  EXPECT_EQ(m_boxes.Count(), 0u);
  // A word the dictionary lacks fails the activation, naming it.
  CKVSpeechClient odd(0, nullptr, nullptr, nullptr);
  ASSERT_EQ(odd.OpenTempContext(L"tempo"), 0);
  ASSERT_EQ(odd.AddWord(L"Word", L"hello zzqxv"), 0);
  // Still succeeds with the unknown word; the failure only shows in Launch, as code 7 and a
  // message box.
  ASSERT_EQ(odd.SetActivate(1, 0), 0);
  EXPECT_EQ(odd.Launch(), 7);
  // Must stop the test when no box was shown, since back() on an empty list is undefined.
  ASSERT_FALSE(m_boxes.Requests().empty());
  EXPECT_NE(m_boxes.Requests().back().text.find(L"the word 'zzqxv' is not in the dictionary"), std::wstring::npos)
      << m_boxes.Requests().back().text;
}

TEST_F(SphinxEngine, PhrasesTagsRejectionAndTimeOut) {
  // The recogniser rejects below the clients' own threshold, 2,000.
  plat::WritePrivateProfileString(L"Init", L"Rejection", L"200", plat::ToWindowsPath((m_temp / "orv.INI").string()));
  // Comes after the write above, so that the rejection value is already in the INI file when the
  // server starts.
  ReadyServer(L"orvalis");
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  struct Case {
    const char* file;
    const wchar_t* text;
    const wchar_t* tag;
  };
  // Phrases outside the grammar come back as "###" with the tag "again", while silence gives
  // "(null)" and no tag, so a client can tell wrong speech from none.
  const Case cases[] = {
      {"en-us-in-see-you-later.wav", L"see you later", L"bye"},
      {"en-us-in-how-are-you-11k.wav", L"how are you", L"ask"},
      {"en-in-see-you-later-11k.wav", L"see you later", L"bye"},
      {"en-us-out-purple-elephants-dance-slowly.wav", L"###", L"again"},
      {"en-out-the-weather-is-cold-today.wav", L"###", L"again"},
      {"silence.wav", L"(null)", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Recognize(client, log, Fixture(c.file));
    EXPECT_EQ(log.results.back().strText, c.text);
    EXPECT_EQ(client.GetCurrentResult().strTag, c.tag);
  }
  // The last case was silence: the callback delivered "(null)", yet the client's current result
  // holds an empty text.
  EXPECT_EQ(client.GetCurrentResult().strText, L"");
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SphinxEngine, TheSameSoundScoresTheSameWhateverCameBefore) {
  ReadyServer(L"orvalis");
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  const std::wstring file = Fixture("en-us-in-how-are-you.wav");
  Recognize(client, log, file);
  Recognize(client, log, Fixture("en-in-see-you-later.wav"));
  Recognize(client, log, Fixture("noise.wav"));
  // The first file again, after another voice and noise. State carried from one sound to the next,
  // such as a running cepstral mean, would show as a different score.
  Recognize(client, log, file);
  // One result for each call; an extra one would shift the entries, and 0 and 3 would no longer be
  // the same file.
  ASSERT_EQ(log.results.size(), 4u);
  EXPECT_EQ(log.results[0].strText, L"how are you");
  EXPECT_EQ(log.results[3].strText, L"how are you");
  // Without this, two scores of 0 would pass as equal.
  EXPECT_GT(log.results[0].wScore, 0);
  EXPECT_EQ(log.results[3].wScore, log.results[0].wScore);
}

TEST_F(SphinxEngine, DitherRaisesOneSampleInFourByOne) {
  // A second of digital silence: about 4,000 samples become 1, the rest stay 0.
  const std::vector<std::int16_t> silence(16000, 0);
  const auto dithered = plat::AsrSphinxEngine::Dither(silence);
  ASSERT_EQ(dithered.size(), silence.size());
  // Zeros and ones together make up all 16,000 samples, so no other value occurs.
  EXPECT_EQ(std::count(dithered.begin(), dithered.end(), 0) + std::count(dithered.begin(), dithered.end(), 1),
            16000);
  const auto raised = std::count(dithered.begin(), dithered.end(), 1);
  // The limits lie 10 % either side of the expected 4,000.
  EXPECT_GT(raised, 3600);
  EXPECT_LT(raised, 4400);
  // The pattern is repeatable: the same samples are raised on a second call, without which equal
  // sounds could score differently.
  EXPECT_EQ(plat::AsrSphinxEngine::Dither(silence), dithered);
  // Every sample moves by 0 or 1 whatever its value; the top value cannot rise.
  const std::vector<std::int16_t> edges(4000, INT16_MAX);
  EXPECT_EQ(plat::AsrSphinxEngine::Dither(edges), edges);
  std::vector<std::int16_t> mixed(4000);
  // Negative values, the lowest one included, to show that the step goes up by one and not away
  // from zero.
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<std::int16_t>(i % 2 ? -32768 : -7);
  const auto moved = plat::AsrSphinxEngine::Dither(mixed);
  int changed = 0;
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    // The sum is computed as int, so it cannot wrap round at 16 bits.
    ASSERT_TRUE(moved[i] == mixed[i] || moved[i] == mixed[i] + 1) << i;
    changed += moved[i] != mixed[i];
  }
  EXPECT_GT(changed, 800);
  EXPECT_LT(changed, 1200);
}

TEST_F(SphinxEngine, GrammarTextAndScoreMapping) {
  const std::vector<plat::AsrPhrase> phrases{{"Hello,  World!", "x"}, {"don't STOP", ""}, {"...", ""}};
  // Letters become small, punctuation goes and runs of spaces shrink to one, but the apostrophe
  // stays as part of the word. "..." has no word left and adds no alternative; tags stay out of
  // the grammar.
  EXPECT_EQ(plat::AsrSphinxEngine::MakeJsgf(phrases),
            "#JSGF V1.0;\ngrammar orv;\npublic <utterance> = (hello world) | (don't stop);\n");
  EXPECT_EQ(plat::AsrSphinxEngine::MapScore(-40, -40, 0), 0u);
  EXPECT_EQ(plat::AsrSphinxEngine::MapScore(-50, -40, 0), 0u);
  // The score's place between -40 and 0, scaled to 10,000: (-10 + 40) / 40 gives 7,500. Values
  // outside the range are held at its ends.
  EXPECT_EQ(plat::AsrSphinxEngine::MapScore(-10, -40, 0), 7500u);
  EXPECT_EQ(plat::AsrSphinxEngine::MapScore(5, -40, 0), 10000u);
  // Speech the words do not cover lowers the score: full from 80 % up, nothing up to the zero.
  struct Case {
    int words, speech;
    double zero;
    unsigned score;
  };
  // The share of speech covered by words is scaled between the zero and 0.8. From 0.0, 20/100
  // gives 0.2 / 0.8, a quarter of 6,000; from 0.6, 70/100 gives 0.1 / 0.2, half of it. With no
  // speech at all, 0/0, the score stays whole.
  for (const Case& c : {Case{90, 100, 0.0, 6000}, Case{20, 100, 0.0, 1500}, Case{0, 0, 0.0, 6000},
                        Case{90, 100, 0.6, 6000}, Case{80, 100, 0.6, 6000}, Case{70, 100, 0.6, 3000},
                        Case{60, 100, 0.6, 0}, Case{20, 100, 0.6, 0}, Case{0, 0, 0.6, 6000}})
    EXPECT_EQ(plat::AsrSphinxEngine::CombineScore(6000, c.words, c.speech, c.zero, 0.8), c.score)
        << c.words << "/" << c.speech << " from " << c.zero;
}

}  // namespace
