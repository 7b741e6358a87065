// Recogniser grammar names and the grammar files written from a chapter's vocabulary and
// how-do-you-say word list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/CDATACVocabulary.h"
#include "data/CDATAInfo.h"
#include "data/StoreTestSupport.h"
#include "data/install/InstallFixture.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/speech/AsrGrammar.h"

namespace {

namespace fs = std::filesystem;

// Fixture with a temporary text folder for each test, a chapter path below it and Info records
// from which the grammar names are built. Tests add vocabulary with Word, save one group with
// SaveGroup and read the result back with Generated. Group 25 writes vocabulary grammars, group 27
// how-do-you-say grammars.
class GrammarFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_store->SetTextFolder(TextFolder());
    SetChapter(L"Chapter05.orv");
    SetInfo(L"EN", L"American English");
    m_boxes.SetAnswer(IDOK);
  }
  // The closing backslash lets callers append a relative path directly, as SetChapter and the
  // expected trace texts do.
  std::wstring TextFolder() const { return plat::ToWindowsPath(m_dir.Dir()) + L"\\"; }
  void SetChapter(const std::wstring& relative) { m_store->SetChapterFilePath(TextFolder() + relative); }
  // Replaces the whole Info list. A record's id is its number plus one: the code is number 0 with
  // id 1, the language is number 3 with id 4. With withCode false record 0 is absent, which is a
  // different case from an empty code.
  void SetInfo(const std::wstring& code, const std::wstring& language, bool withCode = true) {
    DataListDesc* info = Chapter().FindList(L"Info");
    info->m_pList->DeleteAllObjects();
    const auto add = [&](int number, const std::wstring& text2) {
      auto record = std::make_unique<CDATAInfo>();
      record->m_iID = number + 1;
      record->m_strText = L"x";
      record->m_strText2 = text2;
      record->m_iValue = number;
      info->Add(std::move(record), 0);
    };
    if (withCode) add(0, code);
    add(3, language);
    // The list was edited directly, so the refresh has to come after the last record is added.
    Chapter().RefreshInfo(info);
  }
  // The kind goes into m_iValue, which from chapter 40 on decides the grammar file a word is
  // written to.
  void Word(int id, const wchar_t* article, const wchar_t* word, int kind = 1) {
    auto v = std::make_unique<CDATACVocabulary>();
    v->m_iID = id;
    v->m_iValue = kind;
    v->m_strArticle = article;
    v->m_strWord = word;
    Chapter().FindList(L"Vocabulary")->Add(std::move(v), static_cast<DWORD>(id));
  }
  // The name starts empty, so an empty result means the group or the file name yields no grammar.
  std::wstring Name(int group) {
    std::wstring name;
    Chapter().GetGrammarName(name, group);
    return name;
  }
  std::string Generated(const std::string& file) const { return ReadBytes(m_dir.Host("Generated/" + file)); }
  // Passes a list of one group by pointer, so the vector has to live until the call returns. The
  // result is the TRUE or FALSE of the save.
  int SaveGroup(int group) {
    const std::vector<int> groups{group};
    return Chapter().SaveActivitiesAdditional(&groups);
  }
  ChapterDataManager& Chapter() { return m_store->GetChapterDataManager(); }

  TempFolder m_dir;
  std::unique_ptr<InfoManager> m_store = MakeStore();
  plat::MessageBoxRecorder m_boxes;
};

// The name is code, chapter digits and a suffix by group: ES, 05 and 25 give EE05VCBN. Upper-case
// ES turns into EE while lower-case es is kept. Group 26 has no grammar, and a file name without
// the chapter prefix or without .orv gives an empty name.
TEST_F(GrammarFiles, NamesComeFromTheLanguageCodeAndTheChapterFileName) {
  const struct {
    const wchar_t* path;
    const wchar_t* code;  // null: no Info record 0
    int group;
    const wchar_t* name;
  } cases[] = {
      {L"Chapter05.orv", L"ES", 25, L"EE05VCBN"},
      {L"Chapter05.orv", L"ES", 27, L"EE05HSBN"},
      {L"Chapter05.orv", L"ES", 26, L""},
      {L"Chapter05.orv", L"es", 25, L"es05VCBN"},
      {L"Chapter05.orv", L"EN", 27, L"EN05HSBN"},
      {L"Chapter05.orv", nullptr, 25, L"05VCBN"},
      {L"Lesson05.orv", L"EN", 25, L""},
      {L"Chapter05", L"EN", 25, L""},
      // Only the file name counts: the pack's folder names "chapter" too.
      {L"orvchapter_41\\chapter41.orv", L"EN", 25, L"EN41VCBN"},
      {L"chapters\\CHAPTER12.ORV", L"EN", 27, L"EN12HSBN"},
  };
  for (const auto& c : cases) {
    SetChapter(c.path);
    // A null code can't become a std::wstring, so an empty text stands in and the last argument
    // leaves the record out.
    SetInfo(c.code ? c.code : L"", L"American English", c.code != nullptr);
    EXPECT_EQ(Name(c.group), c.name) << plat::ToUtf8(c.path) << " group " << c.group;
  }
}

TEST_F(GrammarFiles, AVocabularyGrammarIsOneRuleOfNormalisedWords) {
  // The bracketed part and the surplus spaces have to vanish: "the" and "(m)  cat" become "the
  // cat". The language line gains " GI" because the language contains "English".
  Word(1, L"the", L"(m)  cat");
  EXPECT_EQ(SaveGroup(25), TRUE);
  EXPECT_EQ(Generated("EN05VCBN.bnf"),
            "!grammar EN05VCBN;\r\n"
            "!language \"American English GI\";\r\n"
            "!start <EN05VCBN>;\r\n"
            "<EN05VCBN>\r\n"
            ": \"the cat\";\r\n");
}

TEST_F(GrammarFiles, BodiesOfTheVocabularyGrammar) {
  const struct {
    const char* what;
    const wchar_t* article;
    const wchar_t* word;
    std::string body;
    std::size_t boxes;
  } cases[] = {
      {"a word without article", L"", L"dog", ": \"dog\";\r\n", 0},
      {"cut at \", -\"", L"the", L"week, -end", ": \"the week\"\r\n;\r\n", 0},
      {"cut at \",-\"", L"", L"up,-down", ": \"up\"\r\n;\r\n", 0},
      {"an empty entry", L"", L"", ": \r\n;\r\n", 1},
      {"a Latin-1 word", L"", L"caf\u00e9", ": \"caf\xe9\";\r\n", 0},
  };
  for (const auto& c : cases) {
    // Each case starts from cleared lists, so the Info records are written again before the word
    // is added.
    Chapter().ClearAll();
    SetInfo(L"EN", L"American English");
    m_boxes.Clear();
    Word(1, c.article, c.word);
    EXPECT_EQ(SaveGroup(25), TRUE) << c.what;
    const std::string file = Generated("EN05VCBN.bnf");
    ASSERT_GT(file.size(), 4u) << c.what;
    // The 12 is the length of the rule header with its line end. Searching with that line end
    // passes over the !start line, where a semicolon follows the name.
    EXPECT_EQ(file.substr(file.find("<EN05VCBN>\r\n") + 12), c.body) << c.what;
    ASSERT_EQ(m_boxes.Count(), c.boxes) << c.what;
    for (const auto& box : m_boxes.Requests()) {
      EXPECT_EQ(box.text, L"Empty line cannot be written to BNF file");
      EXPECT_EQ(box.flags, MB_OK);
    }
  }
}

TEST_F(GrammarFiles, WithoutWordsTheRuleIsEmpty) {
  EXPECT_EQ(SaveGroup(25), TRUE);
  const std::string file = Generated("EN05VCBN.bnf");
  // The body equals the one an empty entry gives, so the rule is still closed by its semicolon.
  EXPECT_EQ(file.substr(file.find("<EN05VCBN>\r\n") + 12), ": \r\n;\r\n");
}

// Kinds 1 and 4 go to file a, kind 2 to b and kind 3 to c, while kind 5 appears in none of them.
// The undivided EN45VCBN.bnf must not be written beside them.
TEST_F(GrammarFiles, ChaptersFromFortyHaveThreeVocabularyGrammarsByKind) {
  SetChapter(L"Chapter45.orv");
  // The first special letter fits in one byte, E7; the second, U+0153, doesn't and comes out as a
  // question mark.
  SetInfo(L"EN", L"Fran\u00e7ais \u0153");
  Word(1, L"", L"one", 1);
  Word(2, L"", L"two", 2);
  Word(3, L"", L"three", 3);
  Word(4, L"", L"four", 4);
  Word(5, L"", L"five", 5);
  EXPECT_EQ(SaveGroup(25), TRUE);
  EXPECT_FALSE(fs::exists(m_dir.Host("Generated/EN45VCBN.bnf")));
  const struct {
    const char* file;
    std::set<std::string> words;
  } expected[] = {{"EN45VCBNa.bnf", {"one", "four"}}, {"EN45VCBNb.bnf", {"two"}}, {"EN45VCBNc.bnf", {"three"}}};
  for (const auto& e : expected) {
    const std::string file = Generated(e.file);
    // A language without "English" is written as it stands, one byte a character.
    EXPECT_NE(file.find("!language \"Fran\xe7" "ais ?\";\r\n"), std::string::npos) << e.file;
    // Looking for the word with its quotes matches whole entries, and a set leaves their order in
    // the file open.
    std::set<std::string> words;
    for (const char* w : {"one", "two", "three", "four", "five"})
      if (file.find(std::string("\"") + w + "\"") != std::string::npos) words.insert(w);
    EXPECT_EQ(words, e.words) << e.file;
  }
}

TEST_F(GrammarFiles, HowDoYouSayGrammarsAreTheBlocksOfTheWordList) {
  fs::create_directories(m_dir.Host("TXT"));
  // The temporary stream closes at the end of the statement, so the list is on disk before
  // SaveGroup reads it. Each block runs from its header to the semicolon; the blank line after
  // block 02 ends the list, so 03 is not written. The header with a path in it is skipped, yet the
  // block after it is still written.
  std::ofstream(m_dir.Host("TXT/EN05HSBN.txt"), std::ios::binary)
      << "01\r\n: \"hello\"\r\n| \"hi\"\r\n;\r\n..\\up\r\n: \"escape\"\r\n;\r\n02\r\n: \"thanks\"\r\n;\r\n\r\n03\r\n: "
         "\"after the end\"\r\n;\r\n";
  TraceLines trace;
  EXPECT_EQ(SaveGroup(27), TRUE);
  EXPECT_EQ(Generated("EN05HSBN01.bnf"),
            "!grammar EN05HSBN01;\r\n!language \"American English GI\";\r\n!start <EN05HSBN01>;\r\n<EN05HSBN01>\r\n"
            ": \"hello\"\r\n| \"hi\"\r\n;\r\n");
  EXPECT_NE(Generated("EN05HSBN02.bnf").find("<EN05HSBN02>\r\n: \"thanks\"\r\n;\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(m_dir.Host("Generated/EN05HSBN03.bnf")));
  EXPECT_FALSE(fs::exists(m_dir.Host("up.bnf")));
  EXPECT_TRUE(trace.Contains(L"header ..\\up skipped"));
}

TEST_F(GrammarFiles, AMissingWordListIsLoggedAndFails) {
  TraceLines trace;
  // A missing word list makes the save return FALSE, unlike a vocabulary grammar that can't be
  // created, which is traced but still returns TRUE.
  EXPECT_EQ(SaveGroup(27), FALSE);
  EXPECT_TRUE(trace.Contains(L"SaveActivitiesAdditional:\nBNF Text file " + TextFolder() +
                             L"TXT\\EN05HSBN.txt could not be opened 2\n"));
}

TEST_F(GrammarFiles, WithoutATextFolderNothingIsWritten) {
  m_store->SetTextFolder(L"");
  Word(1, L"the", L"cat");
  // An empty text folder doesn't count as a failure, so the result alone doesn't tell that nothing
  // was written.
  EXPECT_EQ(SaveGroup(25), TRUE);
  EXPECT_FALSE(fs::exists(m_dir.Host("Generated")));
}

TEST_F(GrammarFiles, AGrammarFileThatCannotBeCreatedIsLogged) {
  // A folder under the grammar's own name makes creating the file fail whatever rights the test
  // runs with.
  fs::create_directories(m_dir.Host("Generated/EN05VCBN.bnf"));
  TraceLines trace;
  EXPECT_EQ(SaveGroup(25), TRUE);
  EXPECT_TRUE(trace.Contains(L"OpenBNFFile:\nBNF File " + TextFolder() + L"Generated\\EN05VCBN.bnf could not be created 21\n"));
}

// Every grammar the course build writes is one the recogniser reads, with words its
// PocketSphinx dictionary knows.
TEST(CourseGrammars, EveryGeneratedGrammarParsesAndUsesKnownWords) {
  // This is the shared build itself, not a copy, so the test must only read from it.
  const std::string& built = install_test::BuiltSources();
  const std::string dictionaryPath = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
  std::set<std::string> known;
  std::ifstream dict(dictionaryPath);
  for (std::string line; std::getline(dict, line);) known.insert(line.substr(0, line.find(' ')));
  // Without the dictionary each word would fail on its own; stopping here names the missing path
  // instead.
  ASSERT_FALSE(known.empty()) << dictionaryPath;
  // Counted so that an empty folder can't pass the test by leaving the loop without work.
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(built + "/Data/Generated")) {
    const std::string text = ReadBytes(entry.path().string());
    plat::AsrGrammar grammar;
    std::string error;
    ASSERT_TRUE(plat::ParseAsrGrammar(text, entry.path().filename().string(), grammar, error)) << error;
    EXPECT_FALSE(grammar.vecPhrases.empty()) << entry.path();
    for (const auto& phrase : grammar.vecPhrases) {
      std::istringstream words(phrase.strWords);
      for (std::string word; words >> word;) {
        // The words are lowered to match the dictionary's lower-case entries. The cast to unsigned
        // char is needed because std::tolower is undefined for negative values.
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(known.count(word)) << word << " in " << entry.path();
      }
    }
    ++files;
  }
  EXPECT_GE(files, 3u);  // the vocabulary and two how-do-you-say grammars of chapter 01
}

}  // namespace
