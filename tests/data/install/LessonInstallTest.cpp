// Installing the downloadable chapter 41 into a copy of the built sample course.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "data/CDATACVocabulary.h"
#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGAllChaptersActivities.h"
#include "data/CDATAGCourseItems.h"
#include "data/CDATAGDictionary.h"
#include "data/CDATAGDictionaryManager.h"
#include "data/CDATAGDictionaryTopics.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAGLessonCategory.h"
#include "data/CDATAGLessonType.h"
#include "data/CDATAGVerb.h"
#include "data/CDATAPhrase.h"
#include "data/install/InstallFixture.h"
#include "platform/core/FileSystem.h"

namespace install_test {
namespace {

// Searches the list form and then the id map form of a list, whichever the descriptor has, and
// returns the first match. The cast skips records of another type. Null means no such list or no
// match. The record stays owned by the manager, so the pointer must not outlive its store.
template <class Record, class Pred>
const Record* FindIn(DataManager& manager, const wchar_t* list, Pred pred) {
  DataListDesc* desc = manager.FindList(list);
  if (!desc) return nullptr;
  if (desc->m_pList) {
    for (const auto& entry : desc->m_pList->Records())
      if (const auto* r = dynamic_cast<const Record*>(entry.get()); r && pred(*r)) return r;
  }
  if (desc->m_pMap) {
    for (const auto& [id, record] : desc->m_pMap->Ids())
      if (const auto* r = dynamic_cast<const Record*>(record); r && pred(*r)) return r;
  }
  return nullptr;
}

// A list that doesn't exist counts as 0, the same as an empty one.
std::size_t Count(DataManager& manager, const wchar_t* list) {
  const DataListDesc* desc = manager.FindList(list);
  return desc ? desc->GetCount() : 0;
}

// The dictionary word "apple" already names chapter 01, as a shipped chapter leaves it.
void MarkAppleAsChapter01(const std::unique_ptr<InfoManager>& store) {
  // Changes the record in memory and saves group 12, so the mark is in global.orv before a test
  // reads that file's bytes.
  DataMap* dictionary = store->GetGlobalDataManager().GetIdMap(L"Dictionary");
  ASSERT_NE(dictionary, nullptr);
  auto* apple = dynamic_cast<CDATAGDictionary*>(dictionary->Lookup(1));
  ASSERT_NE(apple, nullptr);
  ASSERT_EQ(apple->m_strText2, L"apple");
  apple->m_strText5 = L"01|";
  ASSERT_EQ(store->GetGlobalDataManager().SaveGroup(12, FALSE), 1);
}

class LessonInstall : public InstallTree {};

TEST_F(LessonInstall, ImportMergesThePackIntoTheGlobalFileAndMovesItsFiles) {
  auto store = OpenStore();
  MarkAppleAsChapter01(store);
  // Read after the mark was saved, because the backup is later compared byte for byte with the
  // file as it stood just before the import.
  const std::string original = ReadBytes(Host("Data/global.orv"));
  // Copied as a string, since the import works on the same store and may change the record behind
  // the pointer.
  const std::wstring appleSound = static_cast<const CDATAGDictionary*>(
                                      store->GetGlobalDataManager().GetIdMap(L"Dictionary")->Lookup(1))
                                      ->m_strSoundName;
  // The counts are taken before the import, so the checks below measure what was added rather than
  // fixed totals.
  const std::size_t words = Count(store->GetGlobalDataManager(), L"Dictionary");
  const std::size_t assignments = Count(store->GetGlobalDataManager(), L"DictionaryManager");
  const std::size_t verbs = Count(store->GetGlobalDataManager(), L"Verbs");
  const std::wstring pattern = Pattern();
  ASSERT_EQ(store->ImportLessons(&pattern), 1);
  EXPECT_EQ(m_boxes.Count(), 0u);

  // The files: moved into the data folder; the old global file kept as the backup.
  for (const char* moved : {"Data/Chapter41.orv", "Data/chapter libraries/chap41.trl", "Data/HTML/Future.HTML",
                            "Data/movie/CHAP41.MOV", "Data/Generated/EN41VCBNa.bnf", "Data/Generated/EN41VCBNc.bnf",
                            "Data/Generated/EN41HSBN01.bnf"})
    EXPECT_TRUE(Exists(moved)) << moved;
  for (const char* gone : {"Data/import/Chapter41.orv", "Data/import/chap41.trl", "Data/import/chap41_html/Future.HTML",
                           "Data/import/chap41_movie/CHAP41.MOV", "Data/global.orv.new"})
    EXPECT_FALSE(Exists(gone)) << gone;
  EXPECT_EQ(ReadBytes(Host("Data/global.orv.bak")), original);

  // The records, as a fresh store reads them from the new global file.
  auto fresh = OpenStore();
  // The reference and the records found through it belong to fresh, which has to live to the end
  // of the test.
  DataManager& global = fresh->GetGlobalDataManager();
  // The pack brings the level "Expert", which becomes level 4; the course item below has to refer
  // to it by that number in m_iLevel.
  const auto* level = FindIn<CDATAGLessonType>(global, L"LessonLevels", [](auto& r) { return r.m_strName == L"Expert"; });
  const auto* item = FindIn<CDATAGCourseItems>(global, L"CourseItems", [](auto& r) { return r.m_strName == L"41"; });
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->m_iID, 4);
  EXPECT_EQ(Count(global, L"LessonCategories"), 2u);  // "Everyday life" is category 2 already
  ASSERT_NE(item, nullptr);
  // The course's largest item id is 7 (51): the new lesson takes the next.
  EXPECT_EQ(item->m_iID, 8);
  EXPECT_EQ(item->m_iOrder, 8);
  EXPECT_EQ(item->m_iItemVersion, 1);
  EXPECT_EQ(item->m_strTitle, L"The future");
  EXPECT_EQ(item->m_strGoals, L"Talk about plans and the days ahead");
  EXPECT_EQ(item->m_iLevelType, 1);
  EXPECT_EQ(item->m_iLevel, 4);
  EXPECT_EQ(item->m_iReserved, 5);
  EXPECT_EQ(item->m_arrTracks, (CDWordArray{2}));

  std::size_t activities = 0;
  for (const auto& entry : global.GetObjectList(L"AllChaptersActivities")->Records()) {
    const auto* a = dynamic_cast<const CDATAGAllChaptersActivities*>(entry.get());
    // Counts the records by chapter name, because the list holds activities of other chapters as
    // well.
    if (a && a->m_strName == L"41") ++activities;
  }
  EXPECT_EQ(activities, 9u);
  const auto* contents = FindIn<CDATAGActivitiesManager>(global, L"GlobalTableOfContents",
                                                         [](auto& r) { return r.m_strText == L"Chapter 41"; });
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->m_strText2, L"The future");
  EXPECT_EQ(contents->m_iID, 0);
  const auto* page =
      FindIn<CDATAGGrammar>(global, L"Grammar", [](auto& r) { return r.m_strText3 == L"FILE:future"; });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_strText, L"the future");
  EXPECT_EQ(page->m_strChapter, L"41");
  EXPECT_EQ(page->m_iValue, 1);
  EXPECT_EQ(page->m_iID, 4);

  const auto* apple = FindIn<CDATAGDictionary>(global, L"Dictionary", [](auto& r) { return r.m_strText2 == L"apple"; });
  const auto* bread = FindIn<CDATAGDictionary>(global, L"Dictionary", [](auto& r) { return r.m_strText2 == L"bread"; });
  const auto* future =
      FindIn<CDATAGDictionary>(global, L"Dictionary", [](auto& r) { return r.m_strText2 == L"future"; });
  ASSERT_TRUE(apple && bread && future);
  // The chapter is appended to the entry's existing list: "01|" becomes "01|41|". Bread had no
  // chapter before, so it gets "41|" alone.
  EXPECT_EQ(apple->m_strText5, L"01|41|");
  // A word that is already in the dictionary keeps its own sound name when the pack's word is
  // merged into it.
  EXPECT_EQ(apple->m_strSoundName, appleSound);
  EXPECT_EQ(bread->m_strText5, L"41|");
  EXPECT_EQ(future->m_strText5, L"41|");
  EXPECT_EQ(future->m_strText4, L"futur");
  // future, plan and "week" (cut nowhere in the dictionary) are new.
  EXPECT_EQ(Count(global, L"Dictionary"), words + 3);
  const auto* time = FindIn<CDATAGDictionaryTopics>(global, L"DictionaryTopics", [](auto& r) { return r.m_iID == 7; });
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->m_strName, L"Time");
  // future: topic 7; plan: topics 7 and 1 (Food); week: topic 7.
  EXPECT_EQ(Count(global, L"DictionaryManager"), assignments + 4);
  const auto* phrase = FindIn<CDATAPhrase>(global, L"Phrases", [](auto& r) { return r.m_strText == L"see you tomorrow"; });
  ASSERT_NE(phrase, nullptr);
  EXPECT_EQ(phrase->m_strText2, L"à demain");
  // A phrase lists its chapters in the same form as a dictionary word, with a closing bar.
  EXPECT_EQ(phrase->m_strText6, L"41|");
  EXPECT_EQ(Count(global, L"Verbs"), verbs + 1);  // "to go" is the global "to go"
  const auto* arrive =
      FindIn<CDATAGVerb>(global, L"Verbs", [](auto& r) { return r.m_strInfinitive == L"to arrive"; });
  ASSERT_NE(arrive, nullptr);
  // The verb's chapter is written without a closing bar, unlike the "41|" of words and phrases.
  EXPECT_EQ(arrive->m_strText5, L"41");

  // The installed chapter file holds the vocabulary's links to what it was merged into.
  fresh->SetChapterFilePath(Path("Data/Chapter41.orv"));
  // Setting the path comes first and the explicit load follows, since the checks below read the
  // installed chapter's own vocabulary.
  ASSERT_EQ(fresh->GetChapterDataManager().LoadAll(), 1);
  DataMap* vocabulary = fresh->GetChapterDataManager().GetIdMap(L"Vocabulary");
  ASSERT_NE(vocabulary, nullptr);
  EXPECT_EQ(static_cast<CDATACVocabulary*>(vocabulary->Lookup(1))->m_iValue5, apple->m_iID);
  // One field links to two kinds of record: a word's id is stored as it is, a phrase's id with
  // 1000000 added. A phrase with id 12 would be stored as 1000012, so the two ranges stay apart.
  EXPECT_EQ(static_cast<CDATACVocabulary*>(vocabulary->Lookup(5))->m_iValue5, 1000000 + phrase->m_iID);
}

TEST_F(LessonInstall, ASecondRunOfTheSameChapterInstallsNothingAndMovesNothing) {
  auto store = OpenStore();
  const std::wstring pattern = Pattern();
  ASSERT_EQ(store->ImportLessons(&pattern), 1);
  // Taken after the first import, so the second run is compared with the installed state and not
  // with the built one.
  const std::string installed = ReadBytes(Host("Data/global.orv"));
  // The download brings the same chapter again.
  fs::copy_file(Host("Data/Chapter41.orv"), Host("Data/import/Chapter41.orv"));
  // Works whether or not the first import left the emptied page folder behind.
  fs::create_directories(Host("Data/import/chap41_html"));
  std::ofstream(Host("Data/import/chap41_html/Future.HTML")) << "again";
  // The chapter is already listed, so the count is 0 and the new download stays in the import
  // folder. The page's changed text shows that it was neither moved nor replaced.
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
  EXPECT_EQ(ReadBytes(Host("Data/import/chap41_html/Future.HTML")), "again");
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), installed);
  EXPECT_FALSE(Exists("Data/global.orv.new"));
}

TEST_F(LessonInstall, TheSameVersionAgainWithItsLibraryInstallsNothing) {
  auto store = OpenStore();
  const std::wstring pattern = Pattern();
  ASSERT_EQ(store->ImportLessons(&pattern), 1);
  const std::string installed = ReadBytes(Host("Data/global.orv"));
  // The whole pack once more, library and all.
  fs::copy(BuiltSources() + "/Data/import", Host("Data/import"), fs::copy_options::recursive);
  // Different bytes under the same name make it visible if the installed library were overwritten.
  std::ofstream(Host("Data/import/chap41.trl"), std::ios::trunc) << "library again";
  // Tries both ways in, the direct install and the folder import. It runs on the store that did
  // the first import and on a freshly loaded one, so the refusal has to hold from the lists in
  // memory as well as from the file.
  const auto sameVersion = [&](InfoManager& s) {
    EXPECT_EQ(s.InstallChapter(Path("Data/import/Chapter41.orv"), Path("Data")), 0);
    EXPECT_EQ(s.ImportLessons(&pattern), 0);
  };
  sameVersion(*store);
  sameVersion(*OpenStore());
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), installed);
  EXPECT_EQ(ReadBytes(Host("Data/chapter libraries/chap41.trl")), "library of chapter 41");
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
  EXPECT_TRUE(Exists("Data/import/chap41.trl"));
  EXPECT_TRUE(Exists("Data/import/chap41_html/Future.HTML"));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LessonInstall, AnOrvFileWhoseNameIsNoChaptersIsNotTried) {
  // Copies of a real chapter under names that are not a chapter file's, and a folder that is.
  for (const char* name : {"Lesson41.orv", "xChapter41.orv", "Chapte41.orv", " Chapter41.orv"})
    fs::copy_file(Host("Data/import/Chapter41.orv"), Host(std::string("Data/import/") + name));
  // Removed after the copies are made from it, so no properly named chapter file is left to
  // install.
  fs::remove(Host("Data/import/Chapter41.orv"));
  // The name fits a chapter and the pattern, but it belongs to a folder.
  fs::create_directories(Host("Data/import/Chapter42.orv"));
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  TraceLines trace;
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  // No trace of InstallChapter means the names were sorted out beforehand, not tried and refused.
  EXPECT_FALSE(trace.Contains(L"InstallChapter"));
  EXPECT_EQ(m_boxes.Count(), 0u);
  for (const char* name : {"Lesson41.orv", "xChapter41.orv", "Chapte41.orv", " Chapter41.orv"})
    EXPECT_TRUE(Exists(std::string("Data/import/") + name)) << name;
  // The lower-case form of a chapter's name is one.
  fs::rename(Host("Data/import/xChapter41.orv"), Host("Data/import/chapter41.orv"));
  // The same bytes install once the name fits, so the name alone had kept the file out.
  EXPECT_EQ(store->ImportLessons(&pattern), 1);
}

TEST_F(LessonInstall, WithoutChapterFilesTheGlobalFileStaysByteIdentical) {
  // The new name still matches *.orv, so the import finds a file but none that it takes for a
  // chapter.
  fs::rename(Host("Data/import/Chapter41.orv"), Host("Data/import/Lesson41.orv"));
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  EXPECT_FALSE(Exists("Data/global.orv.new"));
  // With nothing to install no swap takes place, and so no backup is made either.
  EXPECT_FALSE(Exists("Data/global.orv.bak"));
  EXPECT_EQ(store->GetGlobalFilePath(), Path("Data/global.orv"));
}

TEST_F(LessonInstall, TheDefaultPatternIsTheProgramFoldersImportFolder) {
  auto store = OpenStore();
  // Without an argument the folder comes from the program path, which SetUp pointed at the test's
  // tree.
  EXPECT_EQ(store->ImportLessons(), 1);
  EXPECT_TRUE(Exists("Data/Chapter41.orv"));
}

TEST_F(LessonInstall, DiskFullAsksAgainOnRetryAndCancelChangesNothing) {
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  const std::wstring pattern = Pattern();
  // The hook counts its calls here: queries 1 and 2 report 1024 bytes, query 3 reports 2 to the
  // power of 40. Two boxes answered with Retry therefore lead to a successful import.
  int queries = 0;
  // Two measurements find too little room, the third enough.
  plat::SetDiskFreeSpaceHook([&](std::wstring_view root) -> std::optional<ULONGLONG> {
    // The free space is asked for a drive root of three characters, such as C:\, and not for the
    // full data path.
    EXPECT_EQ(root.size(), 3u);
    return ++queries <= 2 ? ULONGLONG{1024} : ULONGLONG{1} << 40;
  });
  m_boxes.SetAnswer(IDRETRY);
  EXPECT_EQ(store->ImportLessons(&pattern), 1);
  ASSERT_EQ(m_boxes.Count(), 2u);
  const auto box = m_boxes.Requests()[0];
  EXPECT_EQ(box.text, L"There is not enough disk space to complete Tuvora installation");
  EXPECT_EQ(box.caption, L"Disk Full");
  EXPECT_EQ(box.flags, MB_ICONERROR | MB_RETRYCANCEL);

  // Cancel on a full disk: nothing is prepared.
  fs::copy_file(Host("Data/global.orv.bak"), Host("Data/global.orv"), fs::copy_options::overwrite_existing);
  fs::copy_file(Host("Data/Chapter41.orv"), Host("Data/import/Chapter41.orv"));
  fs::remove(Host("Data/global.orv.bak"));
  // A new store is needed because the first one still lists chapter 41 in memory, although the
  // file on disk has been put back.
  auto second = OpenStore();
  plat::SetDiskFreeSpaceHook([](std::wstring_view) -> std::optional<ULONGLONG> { return ULONGLONG{1024}; });
  m_boxes.Clear();
  m_boxes.SetAnswer(IDCANCEL);
  // Cancel ends the asking at once, so one box appears although the disk stays full.
  EXPECT_EQ(second->ImportLessons(&pattern), 0);
  // The hook outlives the store, so it is taken out before anything else measures the disk.
  plat::SetDiskFreeSpaceHook({});
  EXPECT_EQ(m_boxes.Count(), 1u);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  EXPECT_FALSE(Exists("Data/global.orv.new"));
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
}

TEST_F(LessonInstall, AReadOnlyGlobalFileIsReplacedAndStaysReadOnly) {
  auto store = OpenStore();
  // The file is made read-only after the store has loaded it, so the replacement at the end of the
  // import is what meets the protection.
  ASSERT_EQ(::chmod(Host("Data/global.orv").c_str(), 0444), 0);
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 1);
  struct stat st {};
  ASSERT_EQ(::stat(Host("Data/global.orv").c_str(), &st), 0);
  // The mask 0222 covers the write bits of owner, group and others; the new file has to carry none
  // of them.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  // Differing from the backup proves that the file was really replaced and not just left alone
  // because it was read-only.
  EXPECT_NE(ReadBytes(Host("Data/global.orv")), ReadBytes(Host("Data/global.orv.bak")));
}

TEST_F(LessonInstall, AMissingLibraryInstallsNothing) {
  fs::remove(Host("Data/import/chap41.trl"));
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  const std::wstring pattern = Pattern();
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  ASSERT_EQ(m_boxes.Count(), 1u);
  // Searching backwards from position 0 is a test for a prefix: the text has to start with the
  // library's source path, and the target is left open.
  EXPECT_EQ(m_boxes.Requests()[0].text.rfind(L"move " + Path("Data/import/chap41.trl") + L" to ", 0), 0u);
  EXPECT_EQ(m_boxes.Requests()[0].flags, MB_OK);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  // The chapter file went back: the chapter can be installed once its library is there.
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
  EXPECT_FALSE(Exists("Data/Chapter41.orv"));
  // The records merged before the failed move must be gone from memory too, or a later save would
  // list a chapter whose files are not there.
  EXPECT_EQ(FindIn<CDATAGCourseItems>(store->GetGlobalDataManager(), L"CourseItems",
                                      [](auto& r) { return r.m_strName == L"41"; }),
            nullptr);
}

TEST_F(LessonInstall, AFailedSwapLeavesTheGlobalFileAsItWas) {
  // A folder where the backup goes: the old file cannot be kept, so it is not replaced.
  fs::create_directories(Host("Data/global.orv.bak"));
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  TraceLines trace;
  const std::wstring pattern = Pattern();
  // The chapter is prepared but can't be swapped in, so it doesn't count as installed. The working
  // file is removed and the trace says that the old one stands.
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  EXPECT_FALSE(Exists("Data/global.orv.new"));
  EXPECT_TRUE(trace.Contains(L"the global file is unchanged"));
  // The lists in memory are the file's again.
  EXPECT_EQ(FindIn<CDATAGCourseItems>(store->GetGlobalDataManager(), L"CourseItems",
                                      [](auto& r) { return r.m_strName == L"41"; }),
            nullptr);
}

TEST_F(LessonInstall, APageNameThatLeavesItsFolderStaysAndThePreviousChapterIsOpenAgain) {
  // On the host the backslash is an ordinary character, so this creates one file inside
  // chap41_html whose name contains "..\".
  std::ofstream(Host("Data/import/chap41_html/..\\escape.html")) << "outside";
  auto store = OpenStore();
  // A chapter is opened first so that the install has a previous one to come back to.
  store->SetChapterFilePath(Path("Data/Chapter01.orv"));
  ASSERT_EQ(store->GetChapterDataManager().LoadAll(), 1);
  // The page that is left behind doesn't fail the install: the result is 1 and the other page is
  // moved.
  EXPECT_EQ(store->InstallChapter(Path("Data/import/Chapter41.orv"), Path("Data")), 1);
  // A "\" in a host name separates components in the program's paths: the name is never
  // joined to HTML\ as it stands.
  EXPECT_TRUE(Exists("Data/import/chap41_html/..\\escape.html"));
  EXPECT_FALSE(Exists("escape.html"));
  EXPECT_FALSE(Exists("Data/escape.html"));
  EXPECT_TRUE(Exists("Data/HTML/Future.HTML"));
  EXPECT_EQ(store->GetChapterFilePath(), Path("Data/Chapter01.orv"));
  std::vector<std::wstring> texts;
  // The texts are indexed by Info number, so asking for number 1 gives two entries with the value
  // in the second. Reading "01" shows that the data of chapter 01 is loaded again, not merely its
  // path restored.
  store->GetChapterDataManager().GetInfoTexts({1}, texts, TRUE);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], L"01");
}

TEST_F(LessonInstall, BadInputInstallsNothing) {
  auto store = OpenStore();
  const std::string original = ReadBytes(Host("Data/global.orv"));
  // The file exists, so it is the short name that is refused and not a missing file.
  std::ofstream(Host("Data/import/Chap1.orv")) << "x";
  // This name is a proper chapter name, so the refusal comes from loading the content.
  std::ofstream(Host("Data/import/Chapter42.orv")) << "not a compound file";
  const struct {
    const char* what;
    std::wstring path;
    std::wstring folder;
  } cases[] = {
      {"an empty path", L"", Path("Data")},
      {"an empty data folder", Path("Data/import/Chapter41.orv"), L""},
      {"no folder", L"Chapter41.orv", Path("Data")},
      {"a name too short for a chapter number", Path("Data/import/Chap1.orv"), Path("Data")},
      {"a file that does not load", Path("Data/import/Chapter42.orv"), Path("Data")},
  };
  // One store serves the whole table, so the comparison after the loop covers what any of the
  // cases might have written.
  for (const auto& c : cases) EXPECT_EQ(store->InstallChapter(c.path, c.folder), 0) << c.what;
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), original);
  EXPECT_TRUE(Exists("Data/import/Chapter42.orv"));
  // These refusals are silent: the caller learns of them from the result 0.
  EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(LessonInstall, AGlobalFileThatDidNotLoadIsNeverWorkedOn) {
  std::ofstream(Host("Data/global.orv"), std::ios::binary | std::ios::trunc) << "damaged";
  // Built with MakeStore because OpenStore expects the load to succeed.
  auto store = MakeStore();
  store->SetGlobalFilePath(Path("Data/global.orv"));
  EXPECT_EQ(store->GetGlobalDataManager().LoadAll(), 0);
  ASSERT_TRUE(store->GetGlobalDataManager().LoadFailed());
  const std::wstring pattern = Pattern();
  // Both ways in have to stop at the failed load. Working on would save lists that never held the
  // file's records over the damaged file.
  EXPECT_EQ(store->ImportLessons(&pattern), 0);
  EXPECT_EQ(store->InstallChapter(Path("Data/import/Chapter41.orv"), Path("Data")), 0);
  EXPECT_EQ(ReadBytes(Host("Data/global.orv")), "damaged");
  EXPECT_TRUE(Exists("Data/import/Chapter41.orv"));
  EXPECT_FALSE(Exists("Data/global.orv.new"));
}

TEST_F(LessonInstall, ThePackFolderFormInstallsThroughInstallChapter) {
  const std::string pack = "pack/orvchapter_41";
  fs::create_directories(Host(pack));
  // The pack keeps its lower-case file name, and the installed file has that same name, while the
  // grammar name is still built with 41.
  fs::rename(Host("Data/import/Chapter41.orv"), Host(pack + "/chapter41.orv"));
  fs::rename(Host("Data/import/chap41.trl"), Host(pack + "/chap41.trl"));
  fs::rename(Host("Data/import/chap41_html"), Host(pack + "/chap41_html"));
  fs::rename(Host("Data/import/chap41_movie"), Host(pack + "/chap41_movie"));
  auto store = OpenStore();
  EXPECT_EQ(store->InstallChapter(Path(pack + "/chapter41.orv"), Path("Data")), 1);
  EXPECT_TRUE(Exists("Data/chapter41.orv"));
  EXPECT_TRUE(Exists("Data/chapter libraries/chap41.trl"));
  EXPECT_TRUE(Exists("Data/movie/CHAP41.MOV"));
  // The grammar name comes from the file name, not from the folder's "chapter".
  EXPECT_TRUE(Exists("Data/Generated/EN41VCBNb.bnf"));
  // The page was moved out but its folder stays. fs::is_empty throws for a missing path, so the
  // check also needs the folder to exist.
  EXPECT_TRUE(fs::is_empty(Host(pack + "/chap41_html")));
}

}  // namespace
}  // namespace install_test
