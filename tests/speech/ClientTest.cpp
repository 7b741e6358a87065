/*
 * Drives the speech client from opening a context to reading its results, mostly against a running
 * server with the scripted engine. A recognised file's result reaches the log through the client's
 * callback while messages are pumped, and the client keeps it for reading afterwards. Two tests
 * skip the engine and hand the client a finished result record. The others cover the answers given
 * for a missing server, unusable files and a damaged grammar, and a context whose words are added
 * at run time. A context must be open and activated before anything is recognised.
 */
#include <filesystem>

#include "speech/SpeechFixture.h"

namespace {

using SpeechClient = SpeechTest;

// Recognises a fixture file through a client in wave-buffer mode and waits for its result.
void RecognizeThrough(CKVSpeechClient& client, const ClientLog& log, const std::wstring& file) {
  // The log keeps growing over all files of a test, so a new result shows as a larger count, not
  // as a non-empty log.
  const std::size_t before = log.results.size();
  ASSERT_EQ(client.SetMicOnWave(), 0);
  ASSERT_EQ(client.RecognizeFile(file), 0);
  // RecognizeFile answering 0 does not mean that a result is there yet; wave-buffer mode therefore
  // stays on until the callback has run.
  ASSERT_TRUE(SpeechTest::PumpUntil([&] { return log.results.size() > before; }));
  ASSERT_EQ(client.SetMicOffWave(), 0);
}

TEST_F(SpeechClient, ScriptedEngineOnTheFixtures) {
  ReadyServer();
  struct Case {
    const char* file;
    const wchar_t* text;
    const wchar_t* tag;
    WORD score;
  };
  // Text "###" with score 0 is a rejection and carries the grammar's reject tag. "(null)" is how
  // the log shows a result that the callback saw as invalid, here a time-out.
  const Case cases[] = {
      {"en-us-in-hello.wav", L"hello", L"greet", 9000},
      {"en-in-how-are-you.wav", L"how are you", L"ask", 9000},
      {"en-us-in-see-you-later-11k.wav", L"see you later", L"bye", 9000},
      {"en-us-out-the-weather-is-cold-today.wav", L"###", L"again", 0},
      {"en-us-in-goodbye.wav", L"###", L"again", 0},  // in another context's grammar
      {"silence.wav", L"(null)", L"", 0},
      {"noise-11k.wav", L"(null)", L"", 0},
  };
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, ClientLog::OnState, &log);
  ASSERT_EQ(client.OpenContext(L"Greeting", 0), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  EXPECT_TRUE(client.IsActive());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecognizeThrough(client, log, Fixture(c.file));
    // A failed ASSERT inside RecognizeThrough leaves only that helper, so the log must be checked
    // again before back() is used.
    ASSERT_FALSE(log.results.empty());
    EXPECT_EQ(log.results.back().strText, c.text);
    EXPECT_EQ(log.results.back().strTag, c.tag);
    EXPECT_EQ(log.results.back().wScore, c.score);
  }
  // A time-out is an empty text without tag (the callback saw it as invalid).
  EXPECT_EQ(client.GetCurrentResult().strText, L"");
  EXPECT_EQ(client.GetCurrentResult().strTag, L"");
  EXPECT_NE(std::find(log.states.begin(), log.states.end(), plat::kAsrStateProcessing), log.states.end());
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SpeechClient, ResultEntriesAreSplitAndJudged) {
  ReadyServer();
  struct Case {
    const char* entries;  // NUL-separated
    std::size_t size;
    // Plain words need a score of at least 2000: 1999 is shown as invalid, 2000 is accepted. "###"
    // and an entry with a tag alone pass with a score of 0.
    WORD score;
    const wchar_t* seen;  // what the callback saw
    const wchar_t* tag;
  };
  const Case cases[] = {
      {"###", 4, 0, L"###", L""},
      {"<go>", 5, 0, L"", L"go"},
      {"hello", 6, 1999, L"(null)", L""},
      {"hello", 6, 2000, L"hello", L""},
      {"hello<greet>", 13, 5000, L"hello", L"greet"},
      {"hello<unclosed", 15, 5000, L"hello", L"unclosed"},
  };
  for (const Case& c : cases) {
    ClientLog log;
    CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
    const DWORD ctx = 1234;
    plat::AsrNBest record{1, &ctx, c.entries, &c.score};
    // The callback runs inside this call, so the log can be read at once without pumping messages.
    client.OnResults(&record);
    ASSERT_EQ(log.results.size(), 1u);
    EXPECT_EQ(log.results[0].strText, c.seen) << c.entries;
    // The tag is what follows '<', up to '>' or, where that is missing, up to the end of the
    // entry.
    EXPECT_EQ(client.GetCurrentResult().strTag, c.tag) << c.entries;
    KVResult next;
    // A single entry leaves nothing to walk to, and asking again gives the same answer 1.
    EXPECT_EQ(client.GetNextResult(next), 1);
    EXPECT_EQ(client.GetNextResult(next), 1);
  }
}

TEST_F(SpeechClient, EntriesAreWalkedInOrder) {
  ReadyServer();
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
  const DWORD contexts[3] = {201, 202, 203};
  const WORD scores[3] = {9000, 4000, 100};
  // The entries are separated by NUL bytes, and the literal's own terminator ends the third one.
  const char texts[] = "one<a>\0two\0three<c>";
  plat::AsrNBest record{3, contexts, texts, scores};
  EXPECT_EQ(client.OnResults(&record), 0);
  KVResult result;
  ASSERT_EQ(client.GetFirstResult(result), 0);
  EXPECT_EQ(result.strText, L"one");
  ASSERT_EQ(client.GetNextResult(result), 0);
  EXPECT_EQ(result.strText, L"two");
  // The same result object held the tag "a" before, so an entry without a tag must clear it.
  EXPECT_EQ(result.strTag, L"");
  EXPECT_EQ(result.wScore, 4000);
  ASSERT_EQ(client.GetNextResult(result), 0);
  // The walk does not leave out weak entries: this one is returned although its score is only 100.
  EXPECT_EQ(result.strTag, L"c");
  EXPECT_EQ(client.GetNextResult(result), 1);
  EXPECT_EQ(client.GetNextResult(result), 1);
}

TEST_F(SpeechClient, WithoutAServerEveryCallAnswersFive) {
  ClientLog log;
  CKVSpeechClient client(1, ClientLog::OnResult, ClientLog::OnState, &log);
  // ReadyServer is not called here. Opening a context then answers 6, closing one answers 0 and
  // the other requests answer 5.
  EXPECT_EQ(client.GetInstance(), 0);
  EXPECT_EQ(client.Register(), 5);
  EXPECT_EQ(client.OpenContext(L"Greeting", 0), 6);
  EXPECT_EQ(client.OpenTempContext(L"tempo"), 6);
  EXPECT_EQ(client.AddWord(L"Word", L"hello"), 5);
  EXPECT_EQ(client.Launch(), 5);
  EXPECT_EQ(client.SetMicOn(0), 5);
  EXPECT_EQ(client.SetMicOnWave(), 5);
  EXPECT_EQ(client.RecognizeFile(Fixture("en-us-in-hello.wav")), 5);
  EXPECT_EQ(client.CloseContext(0), 0);
}

TEST_F(SpeechClient, BadFilesAnswerEightAndNine) {
  ReadyServer();
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(client.RecognizeFile(plat::ToWindowsPath((m_temp / "absent.wav").string())), 8);
  const auto big = m_temp / "big.wav";
  WriteFile(big, "RIFF");
  // One byte over the limit, made by stretching the small file instead of writing that much data.
  std::filesystem::resize_file(big, CKVSpeechClient::kMaxWaveFile + 1);
  EXPECT_EQ(client.RecognizeFile(plat::ToWindowsPath(big.string())), 9);
}

TEST_F(SpeechClient, ADamagedGrammarFailsTheOpenNamingFileAndLine) {
  const auto folder = CopyDatabase("orvalis-scripted", "db");
  WriteFile(folder / "Bad.bnf", "!grammar Bad;\n<Bad>\n: \"hello\n;\n");
  ReadyServer(L"db");
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  EXPECT_EQ(client.OpenContext(L"Bad", 0), 6);
  EXPECT_EQ(client.GetActivationState(), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  const auto box = m_boxes.Requests()[0];
  EXPECT_EQ(box.caption, L"ClientOpenContext");
  EXPECT_NE(box.text.find(L"Bad.bnf:3: a phrase without its closing quotation mark"), std::wstring::npos) << box.text;
  // A context name holding a path is refused with the same answer as a name that does not exist.
  EXPECT_EQ(client.OpenContext(L"../orvalis/Greeting", 0), 6);
  EXPECT_EQ(client.OpenContext(L"Absent", 0), 6);
}

TEST_F(SpeechClient, TemporaryContextWithAddedWords) {
  CKVSpeechServer& server = ReadyServer();
  ClientLog log;
  CKVSpeechClient client(0, ClientLog::OnResult, nullptr, &log);
  ASSERT_EQ(client.OpenTempContext(L"tempo"), 0);
  EXPECT_EQ(client.AddWord(L"Word", L"thank you"), 0);
  EXPECT_EQ(client.AddWord(L"Word", L"good morning"), 0);
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  const plat::HASR ctx = server.GetEntry(client.GetInstance())->hCtx;
  std::wstring words;
  EXPECT_EQ(server.GetActiveWords(ctx, words), 0u);
  // The words are joined by '$' in the order in which they were added.
  EXPECT_EQ(words, L"thank you$good morning");
  RecognizeThrough(client, log, Fixture("en-in-good-morning.wav"));
  EXPECT_EQ(log.results.back().strText, L"good morning");
  // Adding a word to the active context leaves it inactive until activated again.
  EXPECT_EQ(client.AddWord(L"Word", L"yes"), 0);
  // The context has to be recompiled or reloaded by SetActivate before "yes" can be recognised;
  // until then the server lists no active words for it.
  EXPECT_EQ(server.GetEntry(client.GetInstance())->bActive, 0);
  EXPECT_EQ(server.GetActiveWords(ctx, words), 0u);
  EXPECT_EQ(words, L"");
  ASSERT_EQ(client.SetActivate(1, 1), 0);
  RecognizeThrough(client, log, Fixture("en-us-in-yes.wav"));
  EXPECT_EQ(log.results.back().strText, L"yes");
}

}  // namespace
