// The sample course's data files, built by databuild from course/data, and databuild's
// refusals of bad sources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "RecordTestSupport.h"
#include "StoreTestSupport.h"
#include "data/CDATACDialogManager.h"
#include "data/CDATACDragAndMatch.h"
#include "data/CDATACDragManager.h"
#include "data/CDATACDraggablePrompts.h"
#include "data/CDATACHowDoYouSay.h"
#include "data/CDATACIntroduction.h"
#include "data/CDATACMatchItExersizes.h"
#include "data/CDATACQuestions.h"
#include "data/CDATACSimAOSRC.h"
#include "data/CDATACSimSTATE.h"
#include "data/CDATACStaticPrompts.h"
#include "data/CDATACStoryAndActionCharacters.h"
#include "data/CDATACVocabWordByWord.h"
#include "data/CDATACVocabulary.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGCrossword.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGGlobalSounds.h"

namespace fs = std::filesystem;

namespace {

// Builds the course's global file and five chapter files once with the databuild program, then
// loads them through the data managers and checks their lists, their cross references and the
// media lists of the libraries. The tests on the built course share one temporary folder, filled
// before the first of them runs, while each takes its own store. The separate Databuild tests
// write small sources into folders of their own and check what is stored or how the build is
// refused. Both groups start the program through RunDatabuild and judge it by exit code and
// output.
struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs the program through the shell, with its error output merged into the returned text. The
// shell splits args, so callers put paths in single quotes. The exit code stays -1 if the pipe
// cannot be opened or the program does not end normally, which keeps it apart from a refusal,
// expected as 1.
RunResult RunDatabuild(const std::string& args) {
  RunResult result;
  const std::string cmd = std::string("'") + ORV_DATABUILD + "' " + args + " 2>&1";
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    // A line longer than the buffer arrives in pieces, which the appending joins again. Reading to
    // the end comes before pclose, which waits for the program and yields its status.
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) result.output += buf;
    const int status = ::pclose(p);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

// A list that was not found counts as empty, so an expectation on its count fails instead of
// reading through a null pointer.
std::size_t Count(const DataListDesc* desc) { return desc ? desc->GetCount() : 0; }

// The resource names a record carries: its sound and picture name fields.
template <class Record>
void AddNames(const CDATABase& base, std::initializer_list<std::wstring Record::*> fields,
              std::vector<std::wstring>& names) {
  // A record of another class gives a null pointer and adds nothing, which lets ResourceNames try
  // one class after another. Empty fields are left out, since a record without a sound or picture
  // has no name to look for.
  if (const auto* r = dynamic_cast<const Record*>(&base))
    for (auto field : fields)
      if (!(r->*field).empty()) names.push_back(r->*field);
}

// Collects the names by trying the classes in turn. A chapter class that gains a derived name
// field has to be entered here; otherwise its names go unchecked and their library items are
// reported as named by no record.
std::vector<std::wstring> ResourceNames(const CDATABase& r) {
  std::vector<std::wstring> names;
  AddNames<CDATACVocabulary>(r, {&CDATACVocabulary::m_strSoundName, &CDATACVocabulary::m_strPictureName}, names);
  AddNames<CDATACVocabWordByWord>(
      r, {&CDATACVocabWordByWord::m_strSoundName, &CDATACVocabWordByWord::m_strSoundName2}, names);
  AddNames<CDATACDialogManager>(r, {&CDATACDialogManager::m_strSoundName, &CDATACDialogManager::m_strPictureName},
                                names);
  AddNames<CDATACDragAndMatch>(r, {&CDATACDragAndMatch::m_strSoundName}, names);
  AddNames<CDATACDragManager>(r, {&CDATACDragManager::m_strSoundName}, names);
  AddNames<CDATACDraggablePrompts>(r, {&CDATACDraggablePrompts::m_strPictureName}, names);
  AddNames<CDATACStaticPrompts>(r, {&CDATACStaticPrompts::m_strSoundName, &CDATACStaticPrompts::m_strPictureName},
                                names);
  AddNames<CDATACHowDoYouSay>(r,
                              {&CDATACHowDoYouSay::m_strPictureName, &CDATACHowDoYouSay::m_strSoundName,
                               &CDATACHowDoYouSay::m_strSoundName2},
                              names);
  AddNames<CDATACIntroduction>(r, {&CDATACIntroduction::m_strSoundName}, names);
  AddNames<CDATACMatchItExersizes>(r,
                                   {&CDATACMatchItExersizes::m_strSoundName, &CDATACMatchItExersizes::m_strPictureName,
                                    &CDATACMatchItExersizes::m_strSoundName2,
                                    &CDATACMatchItExersizes::m_strPictureName2},
                                   names);
  AddNames<CDATACQuestions>(r, {&CDATACQuestions::m_strSoundName, &CDATACQuestions::m_strSoundName2}, names);
  AddNames<CDATACStoryAndActionCharacters>(r, {&CDATACStoryAndActionCharacters::m_strPictureName}, names);
  return names;
}

struct LibraryItem {
  std::string kind, voice, text;
};

// The media list of a chapter library: name -> kind, voice and words.
std::map<std::string, LibraryItem> ReadMediaList(const std::string& path) {
  // Reads one item per line with tabs between kind, name, voice and words. A file that cannot be
  // opened gives an empty map, so the lookups of the caller fail rather than this function.
  std::map<std::string, LibraryItem> items;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    LibraryItem item;
    std::getline(fields, item.kind, '\t');
    std::getline(fields, name, '\t');
    std::getline(fields, item.voice, '\t');
    // Takes the rest of the line, so a tab within the words would stay part of them.
    std::getline(fields, item.text);
    // For a name that occurs twice the first item is kept and a failure is recorded, but reading
    // goes on.
    EXPECT_TRUE(items.emplace(name, item).second) << name << " twice in " << path;
  }
  return items;
}

// Holds the folder of built files for the whole suite, so databuild runs once and not before each
// test. The tests only read the files, and so do not depend on their order.
class SampleCourse : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = new TempFolder;
    const std::string data = ORV_COURSE_DATA;
    RunResult r = RunDatabuild("global '" + data + "/global' '" + s_dir->Host("global.orv") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The chapter number goes into both paths: "03" turns the folder chapter03 into Chapter03.orv.
    // A test that reads another chapter needs its number here.
    for (const char* nn : {"00", "01", "02", "03", "41"}) {
      r = RunDatabuild(std::string("chapter '") + data + "/chapter" + nn + "' '" + s_dir->Host("Chapter") + nn +
                       ".orv'");
      ASSERT_EQ(r.exitCode, 0) << r.output;
    }
  }
  // Clearing the pointer after the delete lets a repeated run of the suite start from the same
  // state.
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }
  static TempFolder* s_dir;
};

// Null until SetUpTestSuite has made the folder.
TempFolder* SampleCourse::s_dir = nullptr;

TEST_F(SampleCourse, GlobalFileLoadsCleanlyAndHoldsEveryListTheScreensRead) {
  // Set up before the load so that it catches the lines traced while the file is read.
  TraceLines trace;
  auto store = MakeStore();
  store->SetGlobalFilePath(s_dir->Path("global.orv"));
  GlobalDataManager& global = store->GetGlobalDataManager();
  ASSERT_EQ(global.LoadAll(), 1);
  // The text after << is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(trace.Lines().empty()) << plat::ToUtf8(trace.Lines().front());
  for (const wchar_t* name :
       {L"CourseItems", L"LessonLevels", L"LessonCategories", L"ChapterActivitiesCategories", L"LearningTips",
        L"CulturalNotes", L"AllChaptersActivities", L"ChapterActivitiesImplementations", L"Grammar",
        L"GrammarCategories", L"Verbs", L"Tenses", L"Persons", L"Crossword", L"Dictionary", L"DictionaryTopics",
        L"DictionaryManager", L"CulturalMovies", L"CulturalMovieNotes", L"GlobalTableOfContents", L"AudioResources",
        L"OnlineResources", L"OnlineCategories", L"Phrases", L"ForeignAlphabet", L"NativeAlphabet"})
    EXPECT_GT(Count(global.FindList(name)), 0u) << plat::ToUtf8(name);
  EXPECT_EQ(global.InfoCacheEntry(0)[0], L"EN");
  EXPECT_EQ(global.InfoCacheEntry(3)[0], L"American English");
  EXPECT_EQ(Count(global.FindList(L"LessonLevels")), 3u);
  EXPECT_EQ(Count(global.FindList(L"LessonCategories")), 2u);
  EXPECT_EQ(Count(global.FindList(L"Tenses")), 12u);
  EXPECT_GE(Count(global.FindList(L"Crossword")), 12u);
  EXPECT_GE(Count(global.FindList(L"Verbs")), 10u);
  EXPECT_EQ(Count(global.FindList(L"CourseItems")), 7u);
  // 04 is an intermediate lesson of the Travel track only; 51 has neither level nor track.
  std::map<std::wstring, const CDATAGCourseItems*> items;
  // Indexes the records by name, as the checks below are about particular lessons. The pointers
  // refer to records owned by the store's list and hold only while the store lives.
  for (const auto& record : global.GetObjectList(L"CourseItems")->Records())
    items[static_cast<const CDATAGCourseItems&>(*record).m_strName] = static_cast<const CDATAGCourseItems*>(record.get());
  // Asserted before the map is indexed: operator[] would insert a null pointer for a name that is
  // not there, and the next line would read through it.
  ASSERT_EQ(items.count(L"04"), 1u);
  EXPECT_EQ(items[L"04"]->m_iLevel, 2);
  EXPECT_EQ(items[L"04"]->m_iLevelType, 2);
  EXPECT_EQ(items[L"04"]->m_arrTracks, (CDWordArray{1}));
  ASSERT_EQ(items.count(L"51"), 1u);
  EXPECT_EQ(items[L"51"]->m_iLevel, 0);
  EXPECT_EQ(items[L"51"]->m_iLevelType, 4);
  EXPECT_TRUE(items[L"51"]->m_arrTracks.empty());
  for (const wchar_t* name : {L"01", L"03"})
    EXPECT_EQ(items[name]->m_strGoals, L"You will: greet people; introduce yourself; ;") << plat::ToUtf8(name);
}

// The crossword's word pairs fill both grid sizes, one answer twice; the dictionary has every
// vocabulary word of chapters 00 to 03, accented headwords, and topics that hold every entry.
TEST_F(SampleCourse, CrosswordPairsAndDictionaryEntriesCoverTheCourseWords) {
  auto store = MakeStore();
  store->SetGlobalFilePath(s_dir->Path("global.orv"));
  GlobalDataManager& global = store->GetGlobalDataManager();
  ASSERT_EQ(global.LoadAll(), 1);
  // Counts how many pairs share an answer, which gives both the number of different answers and
  // the repeated ones.
  std::map<std::wstring, int> answers;
  for (const auto& record : global.GetObjectList(L"Crossword")->Records()) {
    const auto& pair = static_cast<const CDATAGCrossword&>(*record);
    EXPECT_GE(pair.m_strText2.size(), 2u);
    EXPECT_EQ(pair.m_strText2.find(L'*'), std::wstring::npos);
    EXPECT_FALSE(pair.m_strText.empty());
    ++answers[pair.m_strText2];
  }
  EXPECT_GE(answers.size(), 38u);
  int twice = 0;
  // Counts answers that occur exactly twice; one that occurred three times would not be included.
  // Together with the next line, exactly one answer may be such a double.
  for (const auto& [answer, count] : answers) twice += count == 2 ? 1 : 0;
  EXPECT_EQ(twice, 1);

  std::set<std::wstring> headwords;
  std::set<int> entries;
  // Joins the two texts of an entry into one key, such as "school/école", so a word counts as
  // present only together with its translation.
  for (const auto& [id, record] : global.GetIdMap(L"Dictionary")->Ids()) {
    headwords.insert(static_cast<const CDATAGDictionary&>(*record).m_strText2 + L"/" +
                     static_cast<const CDATAGDictionary&>(*record).m_strText4);
    entries.insert(static_cast<int>(id));
  }
  for (const wchar_t* pair : {L"school/école", L"pupil/élève", L"hello/bonjour", L"sister/sœur", L"airport/aéroport"})
    EXPECT_EQ(headwords.count(pair), 1u) << plat::ToUtf8(pair);
  for (const char* nn : {"00", "01", "02", "03"}) {
    // Each chapter gets a store of its own, while the global store stays open for the comparison.
    auto chapterStore = MakeStore();
    chapterStore->SetChapterFilePath(s_dir->Path(std::string("Chapter") + nn + ".orv"));
    ChapterDataManager& chapter = chapterStore->GetChapterDataManager();
    ASSERT_EQ(chapter.LoadAll(), 1);
    for (const auto& [id, record] : chapter.GetIdMap(L"Vocabulary")->Ids()) {
      const auto& word = static_cast<const CDATACVocabulary&>(*record);
      // The chapter's word and its second text must form the same pair as a dictionary entry; a
      // matching word with a different translation fails.
      EXPECT_EQ(headwords.count(word.m_strWord + L"/" + word.m_strText2), 1u) << nn << " " << plat::ToUtf8(word.m_strWord);
    }
  }
  std::set<int> topics;
  for (const auto& [id, record] : global.GetIdMap(L"DictionaryTopics")->Ids()) {
    EXPECT_FALSE(static_cast<const CDATAGDictionaryTopics&>(*record).m_strName.empty());
    topics.insert(static_cast<int>(id));
  }
  std::set<int> member;
  int positioned = 0;
  for (const auto& record : global.GetObjectList(L"DictionaryManager")->Records()) {
    // Each of these records links a word to a topic by ID, and both IDs must exist in the maps
    // read above.
    const auto& m = static_cast<const CDATAGDictionaryManager&>(*record);
    EXPECT_EQ(entries.count(m.m_iWordID), 1u) << m.m_iID;
    EXPECT_EQ(topics.count(m.m_iTopicID), 1u) << m.m_iID;
    member.insert(m.m_iWordID);
    positioned += m.m_iOrder > 0 ? 1 : 0;
  }
  // Equal sets mean that no dictionary entry is without a topic. An entry may still belong to
  // several, since the set keeps its ID once.
  EXPECT_EQ(member, entries);
  // At least four links must have an order above 0; which ones is left open.
  EXPECT_GT(positioned, 3);
}

TEST_F(SampleCourse, EveryChapterLoadsCleanlyWithItsExercisesAndConversation) {
  for (const char* nn : {"00", "01", "02", "03"}) {
    SCOPED_TRACE(nn);
    TraceLines trace;
    auto store = MakeStore();
    store->SetChapterFilePath(s_dir->Path(std::string("Chapter") + nn + ".orv"));
    ChapterDataManager& chapter = store->GetChapterDataManager();
    ASSERT_EQ(chapter.LoadAll(), 1);
    // Only the chapter's own Conjug stream is absent (the global lists serve).
    for (const auto& line : trace.Lines()) EXPECT_NE(line.find(L"Stream Conjug doesn't exist"), std::wstring::npos);
    for (const wchar_t* name :
         {L"ChapterActivitiesManager", L"ChapterGrammarManager", L"GrammarAction", L"Introduction", L"DragAndMatch",
          L"StaticPrompts", L"DraggablePrompts", L"DragManager", L"DialogManager", L"Vocabulary", L"HearInContext",
          L"Headings", L"StoryAndAction", L"Characters", L"WordByWord", L"HowDoYouSay", L"FillInTheBlankQuestions",
          L"ReadingActivities", L"State", L"Trans", L"Utter", L"SimAOSrc", L"SimAOAct", L"VocabWordByWord",
          L"MatchItExersizes"})
      EXPECT_GT(Count(chapter.FindList(name)), 0u) << plat::ToUtf8(name);
    EXPECT_GE(Count(chapter.FindList(L"Vocabulary")), 15u);
    EXPECT_GE(Count(chapter.FindList(L"State")), 4u);
    // 00 keeps nine placeholder activities; 01 to 03 have the lessons' own.
    const std::map<std::string, std::size_t> activities = {{"00", 9u}, {"01", 5u}, {"02", 2u}, {"03", 21u}};
    EXPECT_EQ(Count(chapter.FindList(L"ChapterActivitiesManager")), activities.at(nn));
    std::vector<std::wstring> texts;
    chapter.GetInfoTexts({1, 13}, texts, TRUE);
    // Two numbers are asked for and four texts must come back. The assertion protects the indexing
    // below.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], plat::FromUtf8(nn));
    EXPECT_FALSE(texts[2].empty());
  }
}

// The objectives' score references: 03 names an activity with its item (18 x 256 + 7), a kind
// (8) and nothing; 01 and 02 reference nothing.
TEST_F(SampleCourse, ObjectivesCarryTheirScoreReferences) {
  // The position in each vector stands for the entry's ID less one: in chapter 03 the 4615 at
  // index 1 belongs to entry 2.
  const std::map<std::string, std::vector<int>> references = {
      {"01", {0, 0, 0}}, {"02", {0, 0, 0, 0, 0, 0, 0}}, {"03", {0, 4615, 8, 0}}};
  for (const auto& [nn, expected] : references) {
    SCOPED_TRACE(nn);
    auto store = MakeStore();
    store->SetChapterFilePath(s_dir->Path("Chapter" + nn + ".orv"));
    ChapterDataManager& chapter = store->GetChapterDataManager();
    ASSERT_EQ(chapter.LoadAll(), 1);
    DataMap* map = chapter.GetIdMap(L"Introduction");
    ASSERT_NE(map, nullptr);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      // The cast gives null both for an absent ID and for a record of another class, so the
      // assertion covers both.
      const auto* entry = dynamic_cast<const CDATACIntroduction*>(map->Lookup(static_cast<DWORD>(k + 1)));
      ASSERT_NE(entry, nullptr) << "entry " << k + 1;
      EXPECT_EQ(entry->m_iScoreRef, expected[k]) << "entry " << k + 1;
    }
    // The ID after the last expected one must be free, so an entry added to the course needs its
    // reference added above. For chapter 03 this is ID 5.
    EXPECT_EQ(map->Lookup(static_cast<DWORD>(expected.size() + 1)), nullptr);
  }
}

// Each chapter's library (course/libraries/chapNN, made into ChapNN.trl by the course build)
// holds a sound or picture for every name the chapter's records derive from their keys
// (SND_ or ANI_, the last two characters of the first key, "_", the key, S or P and the
// four-digit ID; an expanded-vocabulary picture of a chapter above 30 has P as its second
// digit), and no other.
TEST_F(SampleCourse, EveryDerivedNameIsInItsLibrary) {
  const std::string libraries = std::string(ORV_COURSE_DATA) + "/../libraries";
  for (const char* nn : {"00", "01", "02", "03", "41"}) {
    SCOPED_TRACE(nn);
    auto store = MakeStore();
    store->SetChapterFilePath(s_dir->Path(std::string("Chapter") + nn + ".orv"));
    ChapterDataManager& chapter = store->GetChapterDataManager();
    ASSERT_EQ(chapter.LoadAll(), 1);
    const std::map<std::string, LibraryItem> library = ReadMediaList(libraries + "/chap" + nn + "/media.txt");
    // The chapter number is required in both places, so a name borrowed from another chapter does
    // not match: for chapter 01, SND_01_IN01S0002 fits and SND_01_IN02S0002 does not. The first
    // group tells sound from picture, the second holds the S or P.
    const std::regex derived(std::string("(SND|ANI)_") + nn + "_[A-Z]{2}" + nn + "([SP])[0-9][0-9P][0-9]{2}");
    std::map<std::string, int> seen;
    for (const auto& desc : chapter.Lists()) {
      std::vector<const CDATABase*> records;
      // A list may keep its records in a sequence, in a map by ID or in both, so each is tested
      // for null. A record met twice only raises its count in seen, and the checks use just the
      // names.
      if (desc->m_pList)
        for (const auto& r : desc->m_pList->Records()) records.push_back(r.get());
      if (desc->m_pMap)
        for (const auto& [id, r] : desc->m_pMap->Ids()) records.push_back(r);
      for (const CDATABase* record : records) {
        for (const std::wstring& wide : ResourceNames(*record)) {
          // Kept in a variable because the match results point into this string and are read
          // further down.
          const std::string name = plat::ToUtf8(wide);
          std::smatch m;
          ASSERT_TRUE(std::regex_match(name, m, derived)) << name << " in " << plat::ToUtf8(desc->m_strListName);
          ++seen[name];
          const auto at = library.find(name);
          ASSERT_NE(at, library.end()) << name << " of " << plat::ToUtf8(desc->m_strListName) << " is not in chap" << nn;
          const bool sound = m[1] == "SND";
          // The pattern alone would accept SND together with P; this ties the letter to the
          // prefix.
          EXPECT_EQ(m[2], sound ? "S" : "P") << name;
          EXPECT_EQ(at->second.kind, sound ? "Sound" : "Animation") << name;
          if (sound) {
            EXPECT_TRUE(at->second.voice == "en-us" || at->second.voice == "fr") << name;
          }
          EXPECT_FALSE(at->second.text.empty()) << name;
        }
      }
    }
    // Must come before the conversation's pictures are added, so that the minimum applies to the
    // derived names alone. It also keeps the comparison from passing on an almost empty chapter.
    EXPECT_GE(seen.size(), 40u);
    // The conversation's pictures: "ANI_CONV_BCK_" and the background of every state that
    // shows one (all but types 4, 7, 8 and 9, state 1 always), "ANI_CONV_AO_" and the id of
    // every animated object.
    for (const auto& record : chapter.GetObjectList(L"State")->Records()) {
      const auto& state = static_cast<const CDATACSimSTATE&>(*record);
      const int type = state.m_iStateType;
      // State 1 counts whatever its type: with type 7 it still needs its background, while state 5
      // with type 7 adds no name.
      if (state.m_iSTATE_ID == 1 || (type != 4 && type != 7 && type != 8 && type != 9))
        ++seen["ANI_CONV_BCK_" + std::to_string(state.m_iValue18)];
    }
    for (const auto& record : chapter.GetObjectList(L"SimAOSrc")->Records())
      ++seen["ANI_CONV_AO_" + std::to_string(static_cast<const CDATACSimAOSRC&>(*record).m_iValue2)];
    // The two loops compare in both directions: first a name without a library item fails, then an
    // item that no record names. The second works only because seen now holds the derived names
    // and the conversation's pictures.
    for (const auto& [name, count] : seen) EXPECT_TRUE(library.count(name)) << name << " is not in chap" << nn;
    for (const auto& [name, item] : library) EXPECT_TRUE(seen.count(name)) << name << " is named by no record";
    // A word of the vocabulary is spoken with its article, in the language taught.
    const auto* word = static_cast<const CDATACVocabulary*>(chapter.GetIdMap(L"Vocabulary")->Lookup(1));
    // The static_cast leaves a null result null, so an absent word 1 is caught here.
    ASSERT_NE(word, nullptr);
    const auto first = library.find(plat::ToUtf8(word->m_strSoundName));
    ASSERT_NE(first, library.end());
    EXPECT_EQ(first->second.voice, "en-us");
    // An article "the" and a word "school" must be spoken as "the school", with one blank between
    // them.
    EXPECT_EQ(first->second.text, plat::ToUtf8(word->m_strArticle + L" " + word->m_strWord));
  }
}

// The global lists' derived names (the dictionary's words and the global sounds, keys "DI00"
// and "GS00") are in the global library's media list, spoken in the language taught, and
// nothing else is.
TEST_F(SampleCourse, EveryGlobalDerivedNameIsInTheGlobalLibrary) {
  auto store = MakeStore();
  store->SetGlobalFilePath(s_dir->Path("global.orv"));
  GlobalDataManager& global = store->GetGlobalDataManager();
  ASSERT_EQ(global.LoadAll(), 1);
  const std::map<std::string, LibraryItem> library =
      ReadMediaList(std::string(ORV_COURSE_DATA) + "/../libraries/global/media.txt");
  std::map<std::string, std::string> seen;  // name -> the words it says
  // Counts the dictionary entries that use a sound of a chapter library instead of one of their
  // own.
  int chapterSounds = 0;
  for (const auto& [id, record] : global.GetIdMap(L"Dictionary")->Ids()) {
    const auto& word = static_cast<const CDATAGDictionary&>(*record);
    const std::string name = plat::ToUtf8(word.m_strSoundName);
    char expected[32];
    // The name an entry has if it owns its sound: ID 1 gives SND_00_DI00S0001. Even the longest
    // int fits the buffer, with 12 characters in front of it.
    std::snprintf(expected, sizeof expected, "SND_00_DI00S%04d", word.m_iID);
    if (name == expected) {
      // An entry's own sound says the bare word, without an article, unlike the chapter sounds
      // below.
      seen[name] = plat::ToUtf8(word.m_strText2);
      continue;
    }
    // A vocabulary word's entry names its chapter's sound of the word, chapter in characters 9 and 10.
    ASSERT_GE(name.size(), 11u) << name;
    const std::map<std::string, LibraryItem> chapter =
        ReadMediaList(std::string(ORV_COURSE_DATA) + "/../libraries/chap" + name.substr(9, 2) + "/media.txt");
    const auto at = chapter.find(name);
    ASSERT_NE(at, chapter.end()) << name << " of " << plat::ToUtf8(word.m_strText2) << " is in no chapter library";
    // The chapter's recording has the article in front, so its words are "the " and the dictionary
    // word. These names are not put into seen, because they must not be in the global library.
    EXPECT_EQ(at->second.text, "the " + plat::ToUtf8(word.m_strText2)) << name;
    ++chapterSounds;
  }
  // An exact count, so an entry that changes between an own sound and a chapter sound, or a new
  // one of the latter kind, needs this number changed.
  EXPECT_EQ(chapterSounds, 60);
  for (const auto& record : global.GetObjectList(L"GlobalSounds")->Records()) {
    const auto& sound = static_cast<const CDATAGGlobalSounds&>(*record);
    seen[plat::ToUtf8(sound.m_strSoundName)] = plat::ToUtf8(sound.m_strText);
  }
  // Checked before the indexing below, which would insert an empty text for an absent name.
  EXPECT_EQ(seen.count("SND_00_DI00S0001"), 1u);
  EXPECT_EQ(seen["SND_00_DI00S0001"], "apple");
  EXPECT_EQ(seen.count("SND_00_GS00S0001"), 1u);
  // Words, kind and voice must all agree, so a recording of the right name with other words fails.
  // The last loop then finds items that neither the dictionary nor the global sounds name.
  for (const auto& [name, words] : seen) {
    const auto at = library.find(name);
    ASSERT_NE(at, library.end()) << name << " is not in the global library";
    EXPECT_EQ(at->second.kind, "Sound") << name;
    EXPECT_EQ(at->second.voice, "en-us") << name;
    EXPECT_EQ(at->second.text, words) << name;
  }
  for (const auto& [name, item] : library) EXPECT_TRUE(seen.count(name)) << name << " is named by no record";
}

TEST_F(SampleCourse, ListingPrintsTheCounts) {
  const RunResult r = RunDatabuild("--list '" + s_dir->Host("global.orv") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The line break ends the number, so a count of 30 would not pass for 3.
  EXPECT_NE(r.output.find("Info 3\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Tenses 12\n"), std::string::npos) << r.output;
}

// An introduction entry's reference column is written to the chapter file and read back by
// the program's loader with the entry's text fields; a bad or unknown column is refused.
TEST(Databuild, IntroductionScoreReferencesRoundTrip) {
  TempFolder dir;
  fs::create_directory(dir.Host("src"));
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // databuild reads it. "@extra scoreref" adds an eleventh column to the ten of the record's text
  // form, and the rows cover zero, a usual value and the largest int.
  std::ofstream(dir.Host("src/Introduction.txt"))
      << "@key1 IN09\n@extra scoreref\n"
         "1\tYou will learn to:\t0\t\t\t\t0\t\t\t0\t0\n"
         "2\task the way\t1\ta\tb\tc\t1\t\t\t0\t4615\n"
         "3\tcount\t-2\t\t\t\t0\t\t\t0\t8\n"
         "4\tthe largest\t3\t\t\t\t0\t\t\t0\t2147483647\n";
  RunResult r = RunDatabuild("chapter '" + dir.Host("src") + "' '" + dir.Host("Chapter09.orv") + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto store = MakeStore();
  store->SetChapterFilePath(dir.Path("Chapter09.orv"));
  ChapterDataManager& chapter = store->GetChapterDataManager();
  ASSERT_EQ(chapter.LoadAll(), 1);
  DataMap* map = chapter.GetIdMap(L"Introduction");
  ASSERT_NE(map, nullptr);
  struct Entry {
    DWORD id;
    const wchar_t* text;
    int value;
    int reference;
  };
  for (const Entry& e : {Entry{1, L"You will learn to:", 0, 0}, Entry{2, L"ask the way", 1, 4615},
                         Entry{3, L"count", -2, 8}, Entry{4, L"the largest", 3, 2147483647}}) {
    SCOPED_TRACE(e.id);
    const auto* entry = dynamic_cast<const CDATACIntroduction*>(map->Lookup(e.id));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_strText, e.text);
    EXPECT_EQ(entry->m_iValue, e.value);
    // The value after the last text field must return unchanged, up to 2147483647, and must not be
    // mixed up with the entry's own value, which is -2 beside a reference of 8 in entry 3.
    EXPECT_EQ(entry->m_iScoreRef, e.reference);
  }
  const auto* second = dynamic_cast<const CDATACIntroduction*>(map->Lookup(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_strText2, L"a");
  EXPECT_EQ(second->m_strText4, L"c");
  // Entry 2 has 1 in its seventh column, so a sound name is derived: "09" from the end of the key,
  // the key IN09, S and the ID in four digits.
  EXPECT_EQ(second->m_strSoundName, L"SND_09_IN09S0002");

  struct Bad {
    const char* column;
    const char* value;
    const char* message;
  };
  // 2147483648 is one more than the largest int, and an empty column does not count as 0. The last
  // case has a usable value, so its unknown column name alone causes the refusal.
  for (const Bad& b : {Bad{"scoreref", "x", "bad number in column scoreref"},
                       Bad{"scoreref", "-1", "bad number in column scoreref"},
                       Bad{"scoreref", "2147483648", "bad number in column scoreref"},
                       Bad{"scoreref", "", "bad number in column scoreref"},
                       Bad{"colour", "8", "unknown extra column colour"}}) {
    SCOPED_TRACE(b.value);
    std::ofstream(dir.Host("src/Introduction.txt"))
        << "@extra " << b.column << "\n1\tYou will learn to:\t0\t\t\t\t0\t\t\t0\t" << b.value << "\n";
    // Removes a file left by an earlier round, so that the last check speaks for this run only.
    // Removing an absent file is no error.
    fs::remove(dir.Host("Chapter10.orv"));
    r = RunDatabuild("chapter '" + dir.Host("src") + "' '" + dir.Host("Chapter10.orv") + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(std::string("Introduction.txt:2: ") + b.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.Host("Chapter10.orv")));
  }
}

TEST(Databuild, RefusesBadSourcesWithTheirFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    // A std::string and not a character pointer, because one case contains a zero character at
    // which a plain C string would end.
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a wrong field count", "Crossword.txt", "# pairs\n1\t01\tcat\tchat\n2\t01\tdog\n",
       "Crossword.txt:3: expected 4 fields, found 3"},
      {"an unknown list", "Crosswords.txt", "1\t01\tcat\tchat\n", "Crosswords.txt:1: unknown list Crosswords"},
      // A zero character ends its field early: the block's fields no longer end at its end.
      {"a refused block", "Crossword.txt", std::string("1\t01\tc") + '\0' + "at\tchat\n",
       "Crossword.txt:1: block refused: Incorrect object size"},
      {"a bad escape", "Crossword.txt", "1\t01\tc\\at\tchat\n", "Crossword.txt:1: bad escape"},
      {"an ID twice", "Dictionary.txt", "1\ta\tcat\tle\tchat\t1\t0\t\n1\ta\tdog\tle\tchien\t1\t0\t\n",
       "Dictionary.txt:2: ID 1 twice"},
      {"an unknown extra column", "CourseItems.txt", "@extra colour\n1\t3\t01\t1\tHello\t0\t\t0\tred\n",
       "CourseItems.txt:2: unknown extra column colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the source of one case out of the next, since databuild is
    // given the whole folder.
    TempFolder dir;
    fs::create_directory(dir.Host("src"));
    std::ofstream(dir.Host("src/") + c.file) << c.text;
    const RunResult r = RunDatabuild("global '" + dir.Host("src") + "' '" + dir.Host("global.orv") + "'");
    EXPECT_EQ(r.exitCode, 1);
    // Looks for the message within the output, so other text around it does not matter.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // A refused build must leave no output file behind, not even a partial one.
    EXPECT_FALSE(fs::exists(dir.Host("global.orv")));
  }
}

}  // namespace
