/*
 * Feeds the speech parsers hand-made input and checks what they keep and how they refuse it. WAV
 * images are built in memory and handed to the wave stream in pieces, as a recording would arrive,
 * while the grammar, script and settings parsers each take a whole text with the file name to
 * quote in errors. The parsers answer true or false and fill an output object and an error text;
 * several tests reuse one output object to show that a new parse leaves nothing of the last. The
 * last test also reads stored files holding NUL bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/speech/AsrDatabaseConfig.h"
#include "platform/speech/AsrGrammar.h"
#include "platform/speech/AsrScript.h"
#include "platform/speech/AsrWaveStream.h"

namespace {

// A WAV file's bytes: the RIFF size field as given, a fmt chunk and `dataBytes` samples bytes
// whose data size field says `dataSize`.
std::vector<std::uint8_t> Wav(std::uint32_t riffSize, std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, std::uint32_t dataSize, std::size_t dataBytes) {
  // The header comes to 44 bytes: 12 for RIFF, its size and WAVE, 24 for the fmt chunk and 8 for
  // the data chunk's name and size. Nothing here checks the arguments against each other, so a
  // case can declare 400 bytes and carry 100.
  std::vector<std::uint8_t> out;
  // Numbers are copied in the machine's own byte order, which gives a valid WAV only on a
  // little-endian machine.
  auto put = [&](const void* p, std::size_t n) { out.insert(out.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n); };
  auto put32 = [&](std::uint32_t v) { put(&v, 4); };
  auto put16 = [&](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  put32(riffSize);
  put("WAVEfmt ", 8);
  put32(16);
  put16(tag);
  put16(channels);
  put32(rate);
  // Bytes per second, then bytes per sample frame: 8-bit stereo at 11,025 Hz gives 11025 * 2 * 8 /
  // 8 = 22050 and 2 * 8 / 8 = 2.
  put32(rate * channels * bits / 8);
  put16(static_cast<std::uint16_t>(channels * bits / 8));
  put16(bits);
  put("data", 4);
  put32(dataSize);
  for (std::size_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i * 7));
  return out;
}

TEST(AsrWaveStream, HeadersAreReadWithEverySizeChecked) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    DWORD error;
    std::size_t data;
    // True once as many bytes as the data size field declares have arrived. A declared size of 0
    // sets no end, so that stream stays open.
    bool ended;
  };
  const Case cases[] = {
      {"file length in RIFF size", Wav(44 + 400, 1, 1, 16000, 16, 400, 400), 0, 400, true},
      {"length - 8 in RIFF size", Wav(36 + 400, 1, 1, 16000, 16, 400, 400), 0, 400, true},
      {"data cut to what arrived", Wav(44 + 400, 1, 1, 16000, 16, 400, 100), 0, 100, false},
      {"data size 0 while recording", Wav(0, 1, 1, 11025, 16, 0, 300), 0, 300, false},
      {"8-bit stereo", Wav(0, 1, 2, 11025, 8, 200, 200), 0, 200, true},
      {"24-bit", Wav(0, 1, 1, 16000, 24, 300, 300), plat::kAsrErrBadFormat, 0, false},
      {"not PCM", Wav(0, 3, 1, 16000, 16, 300, 300), plat::kAsrErrBadFormat, 0, false},
      {"rate 0", Wav(0, 1, 1, 0, 16, 300, 300), plat::kAsrErrBadFormat, 0, false},
  };
  for (const Case& c : cases) {
    // The format given here is 16,000 Hz mono 16-bit; the 8-bit stereo case shows that a header
    // with another format is accepted over it.
    plat::AsrWaveStream stream(plat::AsrWaveFormat{1, 1, 16000, 32000, 2});
    // In three pieces, the first inside the header.
    const std::size_t a = std::min<std::size_t>(10, c.bytes.size());
    // The cut at 10 falls inside the WAVE mark and the cut at 30 inside the bytes-per-second
    // field, so the stream has to hold back a partial header twice.
    const std::size_t b = std::min<std::size_t>(30, c.bytes.size());
    DWORD error = stream.Add(c.bytes.data(), a);
    // A piece is added only while the earlier ones were accepted, so the error compared below is
    // the first one, whichever piece raised it.
    if (error == 0) error = stream.Add(c.bytes.data() + a, b - a);
    if (error == 0) error = stream.Add(c.bytes.data() + b, c.bytes.size() - b);
    EXPECT_EQ(error, c.error) << c.name;
    if (c.error != 0) continue;
    EXPECT_EQ(stream.Data().size(), c.data) << c.name;
    EXPECT_EQ(stream.Ended(), c.ended) << c.name;
    EXPECT_TRUE(stream.HasHeader()) << c.name;
  }
}

TEST(AsrWaveStream, RawSamplesAndConversion) {
  // Bytes that do not begin with a RIFF header are taken as samples in the format given here.
  plat::AsrWaveStream stream(plat::AsrWaveFormat{1, 1, 11025, 22050, 2});
  // A constant level makes the conversion easy to judge: whatever the rate, the middle of the
  // output must still be about 1000, away from the edges where a converter may swing.
  const std::vector<std::int16_t> samples(11025, 1000);
  ASSERT_EQ(stream.Add(samples.data(), samples.size() * 2), 0u);
  EXPECT_FALSE(stream.HasHeader());
  const auto converted = stream.Samples16k();
  // One second at 16 kHz, give or take the converter's edges.
  EXPECT_NEAR(static_cast<double>(converted.size()), 16000.0, 64.0);
  EXPECT_NEAR(converted[converted.size() / 2], 1000, 20);
  // Thirty seconds at most.
  const std::vector<std::uint8_t> minute(11025u * 2 * 60, 0);
  // A minute is 1,323,000 bytes and 661,500 of them are kept. The surplus is no error: Add still
  // answers 0, and the stream reports its end although no header declared one.
  plat::AsrWaveStream longStream(plat::AsrWaveFormat{1, 1, 11025, 22050, 2});
  ASSERT_EQ(longStream.Add(minute.data(), minute.size()), 0u);
  EXPECT_TRUE(longStream.Ended());
  EXPECT_EQ(longStream.Data().size(), 11025u * 2 * 30);
}

TEST(AsrGrammar, TheCourseFormWithTags) {
  const std::string text =
      "!grammar Greeting;\r\n!language \"American English GI\";\r\n!start <Greeting>;\r\n<Greeting> {again}\r\n"
      ": \"hello\" {greet}\r\n| \"how are  you\"\r\n| \"i am fine\" { fine }\r\n;\r\n";
  plat::AsrGrammar grammar;
  std::string error;
  ASSERT_TRUE(plat::ParseAsrGrammar(text, "Greeting.bnf", grammar, error)) << error;
  EXPECT_EQ(grammar.strName, "Greeting");
  EXPECT_EQ(grammar.strLanguage, "American English GI");
  // A tag behind the rule's name belongs to the rule and is used for rejections; a tag behind a
  // phrase belongs to that phrase.
  EXPECT_EQ(grammar.strRejectTag, "again");
  ASSERT_EQ(grammar.vecPhrases.size(), 3u);
  EXPECT_EQ(grammar.vecPhrases[0].strTag, "greet");
  // Spaces inside the quotation marks are kept as written, both of them here, while those inside a
  // tag's braces are trimmed: "{ fine }" gives "fine".
  EXPECT_EQ(grammar.vecPhrases[1].strWords, "how are  you");
  EXPECT_EQ(grammar.vecPhrases[1].strTag, "");
  EXPECT_EQ(grammar.vecPhrases[2].strTag, "fine");
  // The empty vocabulary of a chapter without words.
  ASSERT_TRUE(plat::ParseAsrGrammar("!grammar E;\n<E>\n: \n;\n", "E.bnf", grammar, error)) << error;
  // The grammar object still held three phrases and the reject tag "again" from the first parse.
  // Both are replaced, the tag by its default "0".
  EXPECT_TRUE(grammar.vecPhrases.empty());
  EXPECT_EQ(grammar.strRejectTag, "0");
}

TEST(AsrGrammar, MalformedFilesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<A>\n: \"x\n;\n", "a.bnf:2: a phrase without its closing quotation mark"},
      {"<A>\n: \"x\" {t\n;\n", "a.bnf:2: a tag without '}'"},
      {"<A>\n| \"x\"\n;\n", "a.bnf:2: '|' before ':'"},
      {"<A>\n: \"x\" |\n;\n", "a.bnf:3: an empty alternative"},
      {"<A>\n: \"x\"\n", "a.bnf:3: the rule is not ended by ';'"},
      {"!grammar A;\n", "a.bnf:2: no rule"},
      {"<A>\n: \"x\";\n<B>", "a.bnf:3: text after the end of the rule"},
      {"!oops;\n<A>: \"x\";", "a.bnf:1: an unknown declaration"},
      {"<A\n: \"x\";", "a.bnf:1: a rule name without '>'"},
  };
  for (const auto& [text, expected] : cases) {
    plat::AsrGrammar grammar;
    std::string error;
    EXPECT_FALSE(plat::ParseAsrGrammar(text, "a.bnf", grammar, error)) << text;
    // Only the beginning is compared, so a message may go on after the expected words.
    EXPECT_EQ(error.substr(0, std::strlen(expected)), expected) << text;
  }
}

TEST(AsrScript, EntriesAndErrors) {
  std::vector<plat::AsrScriptEntry> entries;
  std::string error;
  ASSERT_TRUE(plat::ParseAsrScript("# c\nresult 8000 how are you {ask}\n\nreject\ntimeout\nstate 7\nerror 26\n",
                                   "s.txt", entries, error))
      << error;
  // Seven lines give five entries, since the comment and the blank line count for nothing except
  // in line numbers.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].strWords, "how are you");
  EXPECT_EQ(entries[0].strTag, "ask");
  EXPECT_EQ(entries[0].nScore, 8000u);
  EXPECT_EQ(entries[3].nValue, 7u);
  EXPECT_EQ(entries[4].kind, plat::AsrScriptEntry::Kind::Error);
  const std::pair<const char*, const char*> bad[] = {
      {"result 8000\n", "s.txt:1: 'result' needs a score and words"},
      {"result x hello\n", "s.txt:1: a score from 0 to 10000 is needed"},
      {"\nstate 12\n", "s.txt:2: a bad number after 'state'"},
      {"reject now\n", "s.txt:1: 'reject' takes nothing after it"},
      {"result 10 a {b\n", "s.txt:1: a tag without '}' at the end"},
      {"# nothing\n", "s.txt:0: no entries"},
  };
  for (const auto& [text, expected] : bad) {
    EXPECT_FALSE(plat::ParseAsrScript(text, "s.txt", entries, error)) << text;
    EXPECT_EQ(error.substr(0, std::strlen(expected)), expected) << text;
  }
}

// The score calibration: both coverage shares read; a zero share at or above the full one, or
// below 0, is refused.
TEST(AsrDatabaseConfig, TheScoreCalibration) {
  const std::string head = "[Database]\nEngine=PocketSphinx\n[Score]\nZero=-60\nFull=0\n";
  plat::AsrDatabaseConfig config;
  std::string error;
  ASSERT_TRUE(plat::ParseAsrDatabaseConfig(head + "CoverageZero=0.6\nCoverage=0.8\n", "database.ini", config, error))
      << error;
  EXPECT_EQ(config.dScoreZero, -60.0);
  EXPECT_EQ(config.dScoreCoverageZero, 0.6);
  EXPECT_EQ(config.dScoreCoverage, 0.8);
  // The same config held 0.6 from the parse before, so this also shows that a setting left out
  // goes back to its default.
  ASSERT_TRUE(plat::ParseAsrDatabaseConfig(head, "database.ini", config, error)) << error;
  EXPECT_EQ(config.dScoreCoverageZero, 0.0) << "without it, every share counts";
  // The second case gives no Coverage and is refused against the default of 0.8, since 0.9 lies
  // above it. The last one is not a number.
  for (const char* bad : {"CoverageZero=0.8\nCoverage=0.8\n", "CoverageZero=0.9\n", "CoverageZero=-0.1\n",
                          "CoverageZero=half\n"}) {
    EXPECT_FALSE(plat::ParseAsrDatabaseConfig(head + bad, "database.ini", config, error)) << bad;
    // Searching backwards from position 0 can match only at the very start, so the message must
    // begin with the file name.
    EXPECT_EQ(error.rfind("database.ini:", 0), 0u) << error;
  }
}

// Inputs the fuzzer found, kept so that they stay harmless: a key holding a NUL byte was compared
// past the end of the names it was compared with. Each file is read as a grammar and as settings.
TEST(AsrDatabaseConfig, FuzzerFindingsParseSafely) {
  for (const char* name : {"settings-nul-key.ini", "grammar-nul-key.bnf"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/speech/found/" + name, std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without its NUL byte, lost in a text conversion for example, the file would pass while
    // testing nothing.
    ASSERT_NE(text.find('\0'), std::string::npos);
    // As a grammar the file may be accepted or refused; it only has to be parsed to the end. As
    // settings it must be refused.
    plat::AsrGrammar grammar;
    std::string error;
    (void)plat::ParseAsrGrammar(text, "found.bnf", grammar, error);
    plat::AsrDatabaseConfig config;
    EXPECT_FALSE(plat::ParseAsrDatabaseConfig(text, "database.ini", config, error));
  }
  using namespace std::string_literals;
  // A key is a whole name: with a NUL byte inside or after it, it names no setting.
  const std::string head = "[Database]\nEngine=Scripted\n[Score]\nZero=-60\nFull=0\n";
  plat::AsrDatabaseConfig config;
  std::string error;
  // The s suffix keeps the whole literal; a plain string literal would end at its first NUL when
  // turned into a std::string.
  ASSERT_TRUE(plat::ParseAsrDatabaseConfig(head + "Coverage\0=0.5\nFull\0x=-70\n"s, "database.ini",
                                           config, error))
      << error;
  // Neither odd key took effect: Coverage keeps its default 0.8 instead of 0.5, and Full keeps the
  // 0 from the head instead of -70.
  EXPECT_EQ(config.dScoreCoverage, 0.8);
  EXPECT_EQ(config.dScoreFull, 0.0);
  ASSERT_TRUE(plat::ParseAsrDatabaseConfig("[Database]\nEngine=Scripted\n[Score\0]\nZero=5\n"s,
                                           "database.ini", config, error))
      << error;
  // The section name with a NUL is not Score, so Zero=5 is passed over and the default of -250
  // stays.
  EXPECT_EQ(config.dScoreZero, -250.0);
  // In a value the NUL is not passed over: the engine name no longer matches and the parse fails.
  EXPECT_FALSE(plat::ParseAsrDatabaseConfig("[Database]\nEngine=Scripted\0\n"s, "database.ini",
                                            config, error));
}

}  // namespace
