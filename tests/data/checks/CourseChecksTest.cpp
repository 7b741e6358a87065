// The consistency checks of the chapter and global lists, and the how-do-you-say answers
// filled from their text file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGCrossword.h"
#include "data/CDATAGCulturalNotes.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAGLearningTips.h"
#include "data/StoreTestSupport.h"
#include "platform/core/Format.h"

namespace {

namespace fs = std::filesystem;

class CourseChecks : public ::testing::Test {
 protected:
  // The store takes the text folder with its closing backslash; AnswerFile puts its files in TXT
  // below the same folder.
  void SetUp() override { m_store->SetTextFolder(plat::ToWindowsPath(m_dir.Dir()) + L"\\"); }
  ChapterDataManager& Chapter() { return m_store->GetChapterDataManager(); }
  GlobalDataManager& Global() { return m_store->GetGlobalDataManager(); }

  // The ID is also the key in the list's map, which lets tests look the record up after a check
  // has run.
  void Activity(int id, int order) {
    auto a = std::make_unique<CDATACActivitiesManager>();
    a->m_iID = id;
    a->m_iOrder = order;
    Chapter().FindList(L"ChapterActivitiesManager")->Add(std::move(a), static_cast<DWORD>(id));
  }
  // The check of group 25 treats kind 2 as expanded vocabulary and reads the flags as a set of
  // bits.
  void Word(int id, int kind, int flags) {
    auto v = std::make_unique<CDATACVocabulary>();
    v->m_iID = id;
    v->m_iValue = kind;
    v->m_iFlags = flags;
    v->m_strWord = L"word";
    Chapter().FindList(L"Vocabulary")->Add(std::move(v), static_cast<DWORD>(id));
  }
  // The list owns the record. The pointer is taken before the move and is good until the list is
  // emptied, so a test must not use it after ClearAll.
  CDATACHowDoYouSay* Prompt(int id, const wchar_t* answerFile, const wchar_t* answers = L"") {
    auto h = std::make_unique<CDATACHowDoYouSay>();
    h->m_iID = id;
    h->m_strText4 = answerFile;
    h->m_strText5 = answers;
    CDATACHowDoYouSay* raw = h.get();
    Chapter().FindList(L"HowDoYouSay")->Add(std::move(h), 0);
    return raw;
  }
  // Binary mode keeps the \r\n line ends and single bytes such as \xe9 just as the test gives
  // them.
  void AnswerFile(const std::string& name, const std::string& bytes) {
    fs::create_directories(m_dir.Host("TXT"));
    std::ofstream(m_dir.Host("TXT/" + name), std::ios::binary) << bytes;
  }
  template <class Note>
  void NoteFor(const wchar_t* list, int id, const wchar_t* chapter) {
    auto n = std::make_unique<Note>();
    n->m_iID = id;
    n->m_strChapter = chapter;
    Global().FindList(list)->Add(std::move(n), static_cast<DWORD>(id));
  }
  void Crossword(int id, const wchar_t* chapter, const wchar_t* foreign, const wchar_t* native) {
    auto c = std::make_unique<CDATAGCrossword>();
    c->m_iID = id;
    c->m_strChapter = chapter;
    c->m_strText = foreign;
    c->m_strText2 = native;
    Global().FindList(L"Crossword")->Add(std::move(c), 0);
  }
  void Contents(int id, const wchar_t* text, int movie1, int movie2) {
    auto c = std::make_unique<CDATAGActivitiesManager>();
    c->m_iID = id;
    c->m_strText = text;
    c->m_iValue2 = movie1;
    c->m_iValue3 = movie2;
    Global().FindList(L"GlobalTableOfContents")->Add(std::move(c), 0);
  }
  // The text logged by the call, without the entries' headers.
  std::wstring Logged(const TraceLines& trace) const {
    // An entry is cut from the name of the check that wrote it, and entries with neither name are
    // skipped. An empty result therefore means that these two logged nothing, not that the trace
    // was empty.
    std::wstring all;
    for (const auto& line : trace.Lines()) {
      const std::size_t at = line.find(L"CheckActivityListsValid:\n");
      const std::size_t fill = line.find(L"FillHDSText:\n");
      const std::size_t from = at != std::wstring::npos ? at : fill;
      if (from != std::wstring::npos) all += line.substr(from);
    }
    return all;
  }

  TempFolder m_dir;
  std::unique_ptr<InfoManager> m_store = MakeStore();
};

TEST_F(CourseChecks, ChapterActivitiesAndVocabulary) {
  {
    TraceLines trace;
    EXPECT_EQ(Chapter().CheckActivityListsValid(23), FALSE);
    EXPECT_EQ(Logged(trace), L"CheckActivityListsValid:\nChapterActivitiesManager empty\n\n\n");
  }
  {
    TraceLines trace;
    // Group 25 needs both lists and has one message for either being empty; group 23 looks at the
    // activities alone.
    EXPECT_EQ(Chapter().CheckActivityListsValid(25), FALSE);
    EXPECT_EQ(Logged(trace), L"CheckActivityListsValid:\nChapterActivitiesManager or Vocabulary empty\n\n");
  }
  Activity(1, 1);
  // The check takes a record with order -1 out of the list and still succeeds; order 0 is kept, so
  // two of the three remain.
  Activity(2, -1);
  Activity(3, 0);
  EXPECT_EQ(Chapter().CheckActivityListsValid(23), TRUE);
  const DataMap* activities = Chapter().GetIdMap(L"ChapterActivitiesManager");
  EXPECT_EQ(activities->GetCount(), 2u);
  EXPECT_EQ(activities->Lookup(2), nullptr);

  Word(1, 2, 4);  // expanded, only the bit of value 4: allowed
  Word(2, 1, 3);  // not expanded: its marks are its own
  EXPECT_EQ(Chapter().CheckActivityListsValid(25), TRUE);
  Word(3, 2, 1);
  // 12 is 8 + 4: the bit of value 4 is allowed, but the 8 beside it makes the record fail.
  Word(4, 2, 12);
  TraceLines trace;
  EXPECT_EQ(Chapter().CheckActivityListsValid(25), FALSE);
  const std::wstring logged = Logged(trace);
  EXPECT_NE(logged.find(L"Expanded Vocabulary record 3 is marked for exercise(s)\n"), std::wstring::npos);
  EXPECT_NE(logged.find(L"Expanded Vocabulary record 4 is marked for exercise(s)\n"), std::wstring::npos);
  // Group 24 passes on the same lists that fail group 25, so the group number decides which rules
  // apply.
  EXPECT_EQ(Chapter().CheckActivityListsValid(24), TRUE);
}

TEST_F(CourseChecks, AnswerTextsFillTheirPromptsInListOrder) {
  // The name holds both the file and the ID: EN05HDS01 means the text under 01 in EN05HDS.txt.
  CDATACHowDoYouSay* first = Prompt(1, L"EN05HDS01", L"old");
  CDATACHowDoYouSay* second = Prompt(2, L"EN05HDS02", L"old");
  // A text is an ID line, its answer lines and a closing semicolon. The byte e9 is read as one
  // character, and each answer line is stored with \n in place of \r\n. The blocks must stand in
  // the order of the prompts.
  AnswerFile("EN05HDS.txt", "01\r\nhello\r\nhi\xe9\r\n;\r\n02\r\nthank you\r\n;\r\n");
  TraceLines trace;
  // The check of group 27 does the filling itself, replacing the old answers, so it changes the
  // records it checks.
  EXPECT_EQ(Chapter().CheckActivityListsValid(27), TRUE);
  EXPECT_EQ(first->m_strText5, L"hello\nhi\u00e9\n");
  EXPECT_EQ(second->m_strText5, L"thank you\n");
  EXPECT_TRUE(Logged(trace).empty());
}

TEST_F(CourseChecks, AnswerTextProblems) {
  const std::wstring txt = plat::ToWindowsPath(m_dir.Dir()) + L"\\TXT\\";
  const struct {
    const char* what;
    const wchar_t* answerFile;  // null: no prompt at all
    std::string file;
    std::wstring message;
    const wchar_t* firstAnswer;
  } cases[] = {
      {"no prompts", nullptr, "", L"Empty HDS list\n", L""},
      {"a short file name", L"EN", "", L"Filename for HowDoYouSay is empty or has wrong format\n", L"old"},
      {"a name that leaves TXT", L"..\\EN05HDS01", "", L"Filename for HowDoYouSay is empty or has wrong format\n",
       L"old"},
      {"no file", L"EN07HDS01", "",
       L"AnswerText file " + txt + L"EN07HDS.txt for HowDoYouSay record 1  could not be opened 2\n", L"old"},
      // "1" is not "01": the record keeps its answer, and the next line is read as an ID.
      {"an ID without its zero", L"EN05HDS01", "1\r\nhello\r\n;\r\n",
       L"AnswerText ID for HDS record 01 doesn't match ID 1 from AnswerText file EN05HDS\n"
       L"AnswerText ID for HDS record 02 doesn't match ID hello from AnswerText file EN05HDS\n",
       L"old"},
  };
  for (const auto& c : cases) {
    // Empties the prompts of the row before, which also ends the life of the record its pointer
    // named.
    Chapter().ClearAll();
    CDATACHowDoYouSay* first = nullptr;
    if (c.answerFile) {
      first = Prompt(1, c.answerFile, L"old");
      Prompt(2, L"EN05HDS02", L"old");
    }
    // Without this, a text file left by an earlier row could be found by the next one.
    fs::remove_all(m_dir.Host("TXT"));
    if (!c.file.empty()) AnswerFile("EN05HDS.txt", c.file);
    TraceLines trace;
    EXPECT_EQ(Chapter().FillHDSText(), FALSE) << c.what;
    // The whole log is compared, so an additional message fails the row as well.
    EXPECT_EQ(Logged(trace), L"FillHDSText:\n" + c.message + L"\n\n") << c.what;
    if (first) {
      EXPECT_EQ(first->m_strText5, c.firstAnswer) << c.what;
    }
  }
}

TEST_F(CourseChecks, OneCulturalNoteAndTipPerChapter) {
  TraceLines empty;
  EXPECT_EQ(Global().CheckActivityListsValid(8), FALSE);
  EXPECT_EQ(Logged(empty), L"CheckActivityListsValid:\nLearningTips list empty\n\n\n");
  // The IDs run from 101 to 130, apart from the chapter numbers, so a message that mixed up the
  // two would show.
  for (int chapter = 1; chapter <= 30; ++chapter)
    NoteFor<CDATAGLearningTips>(L"LearningTips", 100 + chapter, plat::Format(L"%02d", chapter).c_str());
  NoteFor<CDATAGLearningTips>(L"LearningTips", 200, L"45");  // beyond the table: no harm
  TraceLines full;
  EXPECT_EQ(Global().CheckActivityListsValid(8), TRUE);
  EXPECT_TRUE(Logged(full).empty());

  // Chapter 7 named twice ("07" and "7"), every other chapter once.
  for (int chapter = 1; chapter <= 30; ++chapter)
    NoteFor<CDATAGCulturalNotes>(L"CulturalNotes", 100 + chapter, plat::Format(L"%02d", chapter).c_str());
  // Chapters are compared as numbers, so "7" meets the "07" of record 107. The later record in the
  // list is the one reported.
  NoteFor<CDATAGCulturalNotes>(L"CulturalNotes", 2, L"7");
  {
    TraceLines trace;
    EXPECT_EQ(Global().CheckActivityListsValid(5), FALSE);
    EXPECT_EQ(Logged(trace), L"CheckActivityListsValid:\nCulturalNotes record 2 refers to chapter 7 which's already "
                             L"been used by record 107\n\n\n");
  }
  // Chapter 30 named by none.
  Global().ClearGroup(5);
  // Here the chapters are written without a leading zero, which counts as well; 30 is left out on
  // purpose.
  for (int chapter = 1; chapter <= 29; ++chapter)
    NoteFor<CDATAGCulturalNotes>(L"CulturalNotes", chapter, plat::Format(L"%d", chapter).c_str());
  TraceLines trace;
  EXPECT_EQ(Global().CheckActivityListsValid(5), FALSE);
  EXPECT_EQ(Logged(trace), L"CheckActivityListsValid:\nThere is no CulturalNote for chapter 30\n\n\n");
}

TEST_F(CourseChecks, CrosswordWordsRepeatedInAChapterAreRemoved) {
  // The part in parentheses is cut off and case is ignored, so records 1 and 2 share a foreign
  // word, which is enough whatever their native words are. Record 3 repeats it in another chapter
  // and stays.
  Crossword(1, L"03", L"el perro (m)", L"the dog");
  Crossword(2, L"03", L"El Perro", L"a dog");
  Crossword(3, L"04", L"el perro", L"the dog");
  Crossword(4, L"03", L"el gato (m", L"the cat");
  TraceLines trace;
  // Succeeds although it reports and removes: a repeated word is put right by the check itself.
  // The open parenthesis of record 4 is reported, but the record stays.
  EXPECT_EQ(Global().CheckActivityListsValid(7), TRUE);
  const std::wstring logged = Logged(trace);
  EXPECT_NE(logged.find(L"Crossword record 4, ForeignWord does not have matching closing parenthesis\n"),
            std::wstring::npos);
  EXPECT_NE(logged.find(L"Crossword records 1 and 2 from Chapter 03 have either native or foreign words the same. "
                        L"Removing record 2\n"),
            std::wstring::npos);
  std::vector<int> left;
  for (const auto& entry : Global().GetObjectList(L"Crossword")->Records())
    left.push_back(static_cast<const CDATAGCrossword*>(entry.get())->m_iID);
  EXPECT_EQ(left, (std::vector<int>{1, 3, 4}));
  // The shortened word is written back to the record, not just used to compare.
  EXPECT_EQ(static_cast<const CDATAGCrossword*>(Global().GetObjectList(L"Crossword")->GetAt(0))->m_strText,
            L"el perro");
}

TEST_F(CourseChecks, TableOfContentsAndGrammar) {
  // Neither this record nor Chapter 00 needs movies, while Chapter 01 passes because both of its
  // movie IDs are filled.
  Contents(1, L"Welcome", 0, 0);
  Contents(2, L"Chapter 00", 0, 0);
  Contents(3, L"Chapter 01", 5, 6);
  EXPECT_EQ(Global().CheckActivityListsValid(9), TRUE);
  // One of the two movie IDs is 0, which counts as not filled.
  Contents(4, L"Chapter 02", 5, 0);
  TraceLines trace;
  EXPECT_EQ(Global().CheckActivityListsValid(9), FALSE);
  EXPECT_NE(Logged(trace).find(L"GlobalTableOfContents Chapter record 4 does not have all movie IDs filled\n"),
            std::wstring::npos);

  EXPECT_EQ(Global().CheckActivityListsValid(13), FALSE);
  for (int chapter = 1; chapter <= 30; ++chapter)
    NoteFor<CDATAGGrammar>(L"Grammar", chapter, plat::Format(L"%02d", chapter).c_str());
  EXPECT_EQ(Global().CheckActivityListsValid(13), TRUE);
  // The grammar records were added with the chapter as their ID, so this takes out the one for
  // chapter 17 and leaves the other 29.
  Global().GetIdMap(L"Grammar")->RemoveId(17, true);
  TraceLines grammar;
  EXPECT_EQ(Global().CheckActivityListsValid(13), FALSE);
  EXPECT_EQ(Logged(grammar), L"CheckActivityListsValid:\nThere is no Grammar entry for chapter 17\n\n\n");
  EXPECT_EQ(Global().CheckActivityListsValid(12), TRUE);
  EXPECT_EQ(m_store->GetUserDataManager().CheckActivityListsValid(40), FALSE);
}

TEST(CourseBuild, AnAnswerFileWithABadIdLineFailsTheBuild) {
  TempFolder dir;
  const std::string data = ORV_COURSE_DATA;
  // Works on a copy, so that the course's own text files stay as they are when one is overwritten
  // below.
  fs::copy(data + "/TXT", dir.Host("TXT"));
  // The ID line reads 1 where 01 is expected, the same mismatch as in AnswerTextProblems, now seen
  // through the whole build program.
  std::ofstream(dir.Host("TXT/EN01HDS.txt"), std::ios::binary | std::ios::trunc) << "1\r\nhello\r\n;\r\n";
  const std::string cmd = std::string("'") + ORV_DATABUILD + "' chapter '" + data + "/chapter01' '" +
                          dir.Host("Chapter01.orv") + "' --text '" + dir.Dir() + "' 2>&1";
  // RunCommand returns the output and drops the exit status, so the shell is made to print the
  // status as a last line.
  const std::string output = RunCommand(cmd + "; echo \"exit $?\"");
  EXPECT_NE(output.find("doesn't match ID 1 from AnswerText file EN01HDS"), std::string::npos) << output;
  EXPECT_NE(output.find("check of group 27 failed"), std::string::npos) << output;
  EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
  // A failed check must also leave no chapter file behind that could be taken for a finished one.
  EXPECT_FALSE(fs::exists(dir.Host("Chapter01.orv")));
}

}  // namespace
